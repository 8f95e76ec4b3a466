#pragma once
// The shape of every one of the 400 LCD pixels, in the coordinates of the
// surface it is drawn on (the LCD control, or the copy image at kCopyScale).
#include <QPolygon>
#include <QRect>
#include <vector>

namespace face {

struct PixelShape {
    std::vector<QPolygon> polygons;  // polygon form
    bool bitmap = false;             // bitmap form: copy `source` of the picture to `target`
    QRect target;
    QPoint source;
};

// scale 1 for the window, kCopyScale for the copy image. Bitmap-form
// indicators copy label artwork that the face painter parks under the LCD.
std::vector<PixelShape> lcdShapes(int scale);

// Top-line dot (row 0..5, column 0..42) to pixel number, and the
// seven-segment table (position -1..15, segment 0..8; -1 when absent).
int dotPixel(int row, int column);
int segmentPixel(int position, int segment);

}  // namespace face
