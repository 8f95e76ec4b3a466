#pragma once
// The shape of every one of the 400 LCD pixels, in the coordinates of the
// surface it is drawn on (the LCD control, or the copy image at kCopyScale).
#include <QPolygon>
#include <QRect>
#include <vector>

namespace face {

struct PixelShape {
    std::vector<QPolygon> polygons;  // polygon form
    bool bitmap = false;  // bitmap form: copy `source` of the picture to `target`
    QRect target;
    QPoint source;
};

// scale 1 for the window, kCopyScale for the copy image. Bitmap-form
// indicators copy label artwork that the face painter parks under the LCD.
std::vector<PixelShape> lcdShapes(int scale);

}  // namespace face
