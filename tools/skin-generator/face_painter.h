#pragma once
#include <QImage>
#include <QPolygon>

namespace face {

// The face picture at `scale` device pixels per logical pixel (1, or 2 for
// HiDPI screens). Transparent outside the body.
QImage paintFace(int scale);

// The body's outline as a polygon in logical pixels: the skin's "border=".
QPolygon bodyOutline();

}  // namespace face
