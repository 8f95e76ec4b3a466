/*
 * Draws the calculator face into an image and computes the outline of its body. paintFace scales
 * one painter and hands it to the paint functions from back to front, so a later one covers what
 * an earlier one drew. They work in logical pixels and take the main positions from the layout
 * header. Pen and font stay set from one function to the next, so each function that strokes or
 * writes sets its own first. bodyOutline draws nothing and repeats the body's corner radius as
 * polygon points.
 */
#include "face_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "face_layout.h"

namespace face {
namespace {

const QColor kShiftColour(0xF0, 0x9A, 0x2E);
const QColor kLabelColour(0xF4, 0xF4, 0xF2);

// Sizes round to whole pixels, halves upwards, so 10.5 and 11 give the same font. The size is in
// logical pixels and grows with the painter's scale.
QFont labelFont(double pixelSize, bool bold = true, bool condensed = true) {
    QFont f(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    // Without hinting, glyph shapes are not fitted to the pixel grid, so text keeps its
    // proportions at scale 1 and 2.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath roundedBody() {
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, kWidth - 2, kHeight - 2), kCornerRadius, kCornerRadius);
    return path;
}

void paintBody(QPainter& p) {
    const QPainterPath body = roundedBody();
    // Gradient end points are logical coordinates, not fractions of the shape: this one runs from
    // the face's top left to its bottom right corner.
    QLinearGradient shell(0, 0, kWidth, kHeight);
    shell.setColorAt(0, QColor(0x3b, 0x3f, 0x46));
    shell.setColorAt(0.5, QColor(0x2a, 0x2d, 0x32));
    shell.setColorAt(1, QColor(0x1c, 0x1e, 0x22));
    p.fillPath(body, shell);
    // A chamfered rim: lighter on the top left, darker bottom right.
    QLinearGradient rim(0, 0, kWidth, kHeight);
    rim.setColorAt(0, QColor(255, 255, 255, 70));
    rim.setColorAt(0.5, QColor(255, 255, 255, 12));
    rim.setColorAt(1, QColor(0, 0, 0, 120));
    p.setPen(QPen(QBrush(rim), 3));
    // drawPath would also fill with the current brush; none is set on this painter, so only the
    // rim is stroked.
    p.drawPath(body);
    // Brushed-metal keyboard plate under the keys.
    QPainterPath plate;
    // Spans y 240 to 748, from just above the first label band to below the last key row, which
    // ends at 722.
    plate.addRoundedRect(QRectF(12, 240, kWidth - 24, kHeight - 262), 22, 22);
    QLinearGradient metal(0, 240, 0, kHeight);
    metal.setColorAt(0, QColor(0x26, 0x28, 0x2d));
    metal.setColorAt(1, QColor(0x1a, 0x1b, 0x1f));
    p.fillPath(plate, metal);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
    p.drawPath(plate);
}

void paintLogo(QPainter& p) {
    QFont brand = labelFont(30, true, false);
    brand.setItalic(true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(brand);
    const QRect text(kLogo.left() + 2, kLogo.top(), kLogo.width(), 36);
    // A dark copy one pixel down and right goes first, so that the silver text drawn over it looks
    // raised.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, "Zentra");
    QLinearGradient silver(0, text.top(), 0, text.bottom());
    silver.setColorAt(0, QColor(0xf6, 0xf7, 0xf9));
    silver.setColorAt(1, QColor(0xa9, 0xae, 0xb6));
    // Text takes its colour from the pen, so the gradient has to be wrapped in a pen's brush.
    p.setPen(QPen(QBrush(silver), 1));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, "Zentra");
    p.setFont(labelFont(9.5));
    p.setPen(kShiftColour);
    p.drawText(QRect(kLogo.left() + 4, kLogo.top() + 33, 150, 12), Qt::AlignLeft | Qt::AlignVCenter,
               "FINANCIAL  CALCULATOR");
}

void paintSolarPanel(QPainter& p) {
    QPainterPath frame;
    frame.addRoundedRect(QRectF(kSolar).adjusted(-3, -3, 3, 3), 5, 5);
    p.fillPath(frame, QColor(0x12, 0x13, 0x15));
    QLinearGradient cell(0, kSolar.top(), 0, kSolar.bottom());
    cell.setColorAt(0, QColor(0x4a, 0x33, 0x2c));
    cell.setColorAt(0.45, QColor(0x2c, 0x1d, 0x1a));
    cell.setColorAt(1, QColor(0x1f, 0x15, 0x13));
    // Each cell gets 31 pixels and is inset by one on each side, which leaves two dark pixels
    // between neighbours: the first ends at 298 and the second starts at 300.
    const double w = kSolar.width() / 4.0;
    for (int i = 0; i < 4; ++i) {
        const QRectF c(kSolar.left() + i * w + 1, kSolar.top() + 1, w - 2, kSolar.height() - 2);
        p.fillRect(c, cell);
        p.fillRect(QRectF(c.left(), c.top(), c.width(), 1), QColor(255, 255, 255, 28));
    }
}

void paintIndicatorArt(QPainter& p) {
    // Label artwork hidden under the LCD glass: the bitmap-form indicator
    // pixels copy it into the display (small) and into the copy image (large).
    p.fillRect(kLcd, lcdBack());
    // The index i has to mean the same indicator here as in the LCD shapes, which compute their
    // copy source from it. The boxes are in LCD coordinates, hence the shift by kLcd's corner: the
    // first small label lands at (34, 195).
    p.setPen(lcdFore());
    const auto& inds = indicators();
    for (size_t i = 0; i < inds.size(); ++i) {
        p.setFont(labelFont(9));
        p.drawText(indicatorBox(int(i)).translated(kLcd.topLeft()), Qt::AlignCenter, inds[i].label);
        p.setFont(labelFont(9 * kCopyScale));
        p.drawText(indicatorCopyArt(int(i)).translated(kLcd.topLeft()), Qt::AlignCenter, inds[i].label);
    }
}

void paintBezel(QPainter& p) {
    QPainterPath outer;
    outer.addRoundedRect(QRectF(kBezel), 14, 14);
    QLinearGradient frame(0, kBezel.top(), 0, kBezel.bottom());
    frame.setColorAt(0, QColor(0x0c, 0x0d, 0x0f));
    frame.setColorAt(1, QColor(0x1b, 0x1d, 0x21));
    p.fillPath(outer, frame);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // A one-pixel line on a whole coordinate straddles two pixel rows; half a pixel down, the
    // horizontal edges fill one row at scale 1.
    p.drawPath(outer.translated(0, 0.5));
    // The glass sits in a thin recess; the LCD control paints over the glass.
    QPainterPath recess;
    recess.addRoundedRect(QRectF(kLcd).adjusted(-4, -4, 4, 4), 5, 5);
    p.fillPath(recess, QColor(0x07, 0x08, 0x09));
    // Reaches two pixels beyond the LCD. paintIndicatorArt later refills the inside with the plain
    // background, so only a darker edge of this remains.
    p.fillRect(kLcd.adjusted(-2, -2, 2, 2), lcdBack().darker(125));
}

// Finance and Function keys share the colour after the switch. With no default label, compilers
// that check enum switches can report a style added later.
QColor keyColour(KeyStyle style) {
    switch (style) {
        case KeyStyle::Digit: return QColor(0x5b, 0x60, 0x69);
        case KeyStyle::Operator: return QColor(0x44, 0x48, 0x50);
        case KeyStyle::Shift: return kShiftColour;
        case KeyStyle::Finance:
        case KeyStyle::Function: break;
    }
    return QColor(0x3a, 0x3d, 0x44);
}

// Picks the size by style and label length, so that long labels fit: "BOND" gets 12, "AMORT" 10.5.
// The arrows are tested before the general rule, which would give them 13.
double labelSize(const Key& key) {
    if (key.style == KeyStyle::Digit || key.style == KeyStyle::Operator) return key.label.size() == 1 ? 21 : 15;
    if (key.label == "▲" || key.label == "▼") return 14;
    if (key.style == KeyStyle::Finance) return key.label.size() > 4 ? 10.5 : 12;
    return key.label.size() > 4 ? 11 : 13;
}

void paintKey(QPainter& p, const Key& key) {
    const QRectF r = keyRect(key.code);
    const QColor base = keyColour(key.style);
    // Drop shadow, then the key's skirt, then its top face.
    QPainterPath shadow;
    // Reaches one pixel past the key at the sides and four below it, so it stays visible once the
    // skirt covers the middle.
    shadow.addRoundedRect(r.adjusted(-1, 1, 1, 4), 7, 7);
    p.fillPath(shadow, QColor(0, 0, 0, 150));
    QPainterPath skirt;
    skirt.addRoundedRect(r, 6, 6);
    p.fillPath(skirt, base.darker(170));
    QPainterPath top;
    // Ends three pixels above the skirt, whose darker strip then shows as the key's front edge.
    top.addRoundedRect(r.adjusted(1.5, 1, -1.5, -3), 5, 5);
    QLinearGradient face(0, r.top(), 0, r.bottom());
    face.setColorAt(0, base.lighter(135));
    face.setColorAt(0.18, base.lighter(112));
    face.setColorAt(1, base.darker(112));
    p.fillPath(top, face);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    p.drawLine(QPointF(r.left() + 6, r.top() + 1.5), QPointF(r.right() - 6, r.top() + 1.5));

    // Leaves out those three pixels, so the label is centred on the top face and not on the whole
    // key.
    QRectF text = r.adjusted(0, 0, 0, -3);
    // Only labels of three or more characters use the condensed font: "PV" is regular, "PMT"
    // condensed.
    p.setFont(labelFont(labelSize(key), true, key.label.size() > 2));
    p.setPen(key.style == KeyStyle::Shift ? QColor(0x2a, 0x1a, 0x08) : kLabelColour);
    p.drawText(text, Qt::AlignCenter, key.label);

    if (!key.shifted.isEmpty()) {
        p.setFont(labelFont(10));
        p.setPen(kShiftColour);
        p.drawText(shiftedLabelRect(key.code), Qt::AlignHCenter | Qt::AlignBottom, key.shifted);
    }
}

void paintFooter(QPainter& p) {
    p.setFont(labelFont(9));
    p.setPen(QColor(0x8a, 0x8f, 0x98));
    p.drawText(QRect(0, kHeight - 30, kWidth, 14), Qt::AlignCenter, "12-DIGIT DECIMAL  ·  RPN  ·  ALG  ·  CHAIN");
}

}  // namespace

QPolygon bodyOutline() {
    // The rounded rectangle of the body, each corner as a quarter circle of
    // 8 steps: smooth enough for a window mask, short enough for one line.
    QPolygon outline;
    const int r = kCornerRadius, w = kWidth, h = kHeight;
    // Centre and start angle of each corner. With y pointing down, growing angles run clockwise on
    // screen: the first arc goes from (386, 0) at -90 degrees to (420, 34) at 0.
    const struct {
        int cx, cy;
        double start;
    } corners[4] = {{w - r, r, -90}, {w - r, h - r, 0}, {r, h - r, 90}, {r, r, 180}};
    for (const auto& c : corners) {
        // Both ends are included, giving nine points per corner, 11.25 degrees apart. The straight
        // sides arise from joining one arc's last point to the next arc's first.
        for (int i = 0; i <= 8; ++i) {
            const double a = (c.start + i * 90.0 / 8) * M_PI / 180;
            outline << QPoint(int(std::lround(c.cx + r * std::cos(a))), int(std::lround(c.cy + r * std::sin(a))));
        }
    }
    return outline;
}

QImage paintFace(int scale) {
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared for the area outside the body to
    // be transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paintBody(p);
    paintLogo(p);
    paintSolarPanel(p);
    // Must come before paintIndicatorArt: its recess and glass cover the LCD area and would wipe
    // out the parked labels.
    paintBezel(p);
    paintIndicatorArt(p);
    for (const Key& key : keys()) paintKey(p, key);
    paintFooter(p);
    return image;
}

}  // namespace face
