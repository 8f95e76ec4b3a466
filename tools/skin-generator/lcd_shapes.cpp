/*
 * Builds the list of LCD pixel shapes, indexed by the core's pixel number. lcdShapes places the
 * dot matrix, the digits, the two minus signs and the indicators in LCD coordinates and asks the
 * core's helpers which pixel each belongs to. Digits pass through digitSegments, whose bars a
 * Shaper slants, scales and rounds. Indicators get no polygon but a rectangle to copy from the
 * face picture, so their order must match the painter's.
 */
#include "lcd_shapes.h"

#include <QPointF>
#include <cmath>

#include "core/display.h"
#include "face_layout.h"

namespace face {
namespace {

// Compared with the result of number_segment_pixel to skip a segment that has no pixel.
constexpr int kNoPixel = -1;

// Dot matrix: 43 columns at a pitch of 8, six rows.
constexpr double kDotLeft = 8, kDotTop = 6, kDotPitch = 8, kDotSize = 6.4;
// Number line.
constexpr double kNumTop = 60, kSlant = 0.07;
// Width and height cover the seven bars; point and comma tail lie outside, so the pitch must leave
// room. A mantissa digit is 15 wide at a pitch of 23, and its point ends 5.2 after it. The gap
// shortens each bar at both ends so that neighbours stay apart.
struct DigitBox {
    double width, height, thickness, gap;
};
constexpr DigitBox kMantissa{15, 36, 3.6, 0.7};
constexpr DigitBox kExponent{10.5, 23, 2.8, 0.6};
constexpr double kMantissaLeft = 20, kMantissaPitch = 23;
constexpr double kExponentLeft = 310, kExponentPitch = 16;

// A polygon in LCD coordinates, slanted like a real segment display
// (leaning right as it rises) and scaled to the target surface.
class Shaper {
public:
    Shaper(int scale, double baseline) : scale_(scale), baseline_(baseline) {}
    QPolygon make(std::initializer_list<QPointF> points) const {
        QPolygon out;
        for (QPointF p : points) {
            // Points on the baseline stay put and higher ones move right: the top of a mantissa
            // digit, 36 above it, moves by 2.52. The comma tail below it moves slightly left.
            const double x = p.x() + (baseline_ - p.y()) * kSlant;
            // Scaling before rounding keeps the fractions in the large copy: 22.52 at scale 3
            // becomes 68, while rounding first would give 69.
            out << QPoint(int(std::lround(x * scale_)), int(std::lround(p.y() * scale_)));
        }
        return out;
    }

private:
    int scale_;
    double baseline_;
};

// A flat hexagon with its tips at xa and xb, cut at 45 degrees. The bar must be at least t long,
// or the outline crosses itself.
QPolygon horizontalBar(const Shaper& s, double xa, double xb, double yc, double t) {
    const double h = t / 2;
    return s.make({{xa, yc}, {xa + h, yc - h}, {xb - h, yc - h}, {xb, yc}, {xb - h, yc + h}, {xa + h, yc + h}});
}

QPolygon verticalBar(const Shaper& s, double xc, double ya, double yb, double t) {
    const double h = t / 2;
    return s.make({{xc, ya}, {xc + h, ya + h}, {xc + h, yb - h}, {xc, yb}, {xc - h, yb - h}, {xc - h, ya + h}});
}

// The seven bars, the point and the comma tail of one digit at (x, y).
std::vector<QPolygon> digitSegments(int scale, double x, double y, const DigitBox& d) {
    const Shaper s(scale, y + d.height);
    const double t = d.thickness, g = d.gap, w = d.width, h = d.height, m = y + h / 2;
    const double l = x + t / 2, r = x + w - t / 2;
    // The index is the segment number given to number_segment_pixel: top, upper left, upper right,
    // middle, lower left, lower right, bottom, point, comma tail. Changing the order would light
    // the wrong bars.
    std::vector<QPolygon> seg(9);
    seg[0] = horizontalBar(s, x + t / 2 + g, x + w - t / 2 - g, y + t / 2, t);
    seg[1] = verticalBar(s, l, y + t / 2 + g, m - g, t);
    seg[2] = verticalBar(s, r, y + t / 2 + g, m - g, t);
    seg[3] = horizontalBar(s, x + t / 2 + g, x + w - t / 2 - g, m, t);
    seg[4] = verticalBar(s, l, m + g, y + h - t / 2 - g, t);
    seg[5] = verticalBar(s, r, m + g, y + h - t / 2 - g, t);
    seg[6] = horizontalBar(s, x + t / 2 + g, x + w - t / 2 - g, y + h - t / 2, t);
    const double px = x + w + 1.6, dot = t;
    seg[7] = s.make({{px, y + h - dot}, {px + dot, y + h - dot}, {px + dot, y + h}, {px, y + h}});
    seg[8] = s.make({{px + 0.4, y + h + 0.8},
                     {px + dot, y + h + 0.8},
                     {px + dot - 1.2, y + h + 3.2},
                     {px - 1.6, y + h + 6.0},
                     {px - 0.8, y + h + 3.4}});
    return seg;
}

}  // namespace

std::vector<PixelShape> lcdShapes(int scale) {
    // A pixel number that no step below fills keeps an empty shape. The helpers' results index
    // this vector unchecked, so they must stay within 0..399.
    std::vector<PixelShape> shapes(400);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 43; ++col) {
            const double x = kDotLeft + col * kDotPitch, y = kDotTop + row * kDotPitch;
            const int x0 = int(std::lround(x * scale)), y0 = int(std::lround(y * scale));
            // One less because the corners name the first and last pixel: at scale 1 a dot runs
            // from 8 to 13, six pixels, and the next starts at 16.
            const int size = int(std::lround(kDotSize * scale)) - 1;
            shapes[top_line_pixel(row, col)].polygons.push_back(
                QPolygon({QPoint(x0, y0), QPoint(x0 + size, y0), QPoint(x0 + size, y0 + size), QPoint(x0, y0 + size)}));
        }
    }
    // Positions 0 to 11 are mantissa digits and 13 to 15 exponent digits. Position 12 is the
    // exponent's sign, added after the loop.
    for (int pos = 0; pos <= 15; ++pos) {
        if (pos == 12) continue;
        const bool exponent = pos >= 13;
        const DigitBox& box = exponent ? kExponent : kMantissa;
        const double x = exponent ? kExponentLeft + (pos - 13) * kExponentPitch : kMantissaLeft + pos * kMantissaPitch;
        const auto segs = digitSegments(scale, x, kNumTop, box);
        for (int s = 0; s < 9; ++s) {
            const int p = number_segment_pixel(pos, s);
            if (p != kNoPixel) shapes[p].polygons.push_back(segs[s]);
        }
    }
    // The two minus signs: the mantissa's left of digit 0, the exponent's
    // left of its digits, each at its line's middle height.
    auto bar = [&](double xa, double xb, double yc, double t) {
        const double h = t / 2;
        QPolygon p;
        for (QPointF q : {QPointF(xa, yc - h), QPointF(xb, yc - h), QPointF(xb, yc + h), QPointF(xa, yc + h)})
            p << QPoint(int(std::lround(q.x() * scale)), int(std::lround(q.y() * scale)));
        return p;
    };
    // Segment 3, the middle bar, serves as the minus sign. Both sign pixels must exist, since no
    // kNoPixel test is made here.
    shapes[number_segment_pixel(-1, 3)].polygons.push_back(
        bar(5, 16, kNumTop + kMantissa.height / 2, kMantissa.thickness));
    shapes[number_segment_pixel(12, 3)].polygons.push_back(
        bar(299, 307, kNumTop + kExponent.height / 2, kExponent.thickness));

    const auto& inds = indicators();
    for (size_t i = 0; i < inds.size(); ++i) {
        PixelShape& shape = shapes[indicator_pixel(inds[i].number)];
        shape.bitmap = true;
        const QRect box = indicatorBox(int(i));
        // The source is a point in the unscaled face picture, and the size copied is the target's.
        // At kCopyScale the target is 90 by 36, exactly the size of the enlarged artwork, so
        // scales other than 1 and kCopyScale would not fit.
        if (scale == 1) {
            shape.target = box;
            shape.source = box.topLeft() + kLcd.topLeft();
        } else {
            shape.target = QRect(box.topLeft() * scale, box.size() * scale);
            shape.source = indicatorCopyArt(int(i)).topLeft() + kLcd.topLeft();
        }
    }
    return shapes;
}

}  // namespace face
