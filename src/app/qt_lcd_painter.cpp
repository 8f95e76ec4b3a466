#include "qt_lcd_painter.h"

void QtLcdPainter::fillBackground(int width, int height, std::uint32_t colour) {
    painter_.fillRect(QRect(0, 0, width, height), toColour(colour));
}

void QtLcdPainter::drawPolygon(const SkinPoint* points, std::size_t count, std::uint32_t fill, std::uint32_t outline) {
    if (!styled_ || fill != fill_ || outline != outline_) {
        painter_.setBrush(toColour(fill));
        // One skin pixel wide, scaled with the painter, square at the corners.
        painter_.setPen(QPen(toColour(outline), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        fill_ = fill;
        outline_ = outline;
        styled_ = true;
    }
    // Through the pixels' centres: the outline then covers the pixels of
    // the vertices, as a one-pixel pen does at 100 %, and at any scale the
    // shape covers exactly the scaled pixels of its 100 % drawing.
    polygon_.resize(int(count));
    for (std::size_t i = 0; i < count; ++i) polygon_[int(i)] = QPointF(points[i].x + 0.5, points[i].y + 0.5);
    painter_.drawPolygon(polygon_, Qt::WindingFill);
}

void QtLcdPainter::copyFromPicture(const PictureCopy& copy) {
    if (picture_ == nullptr || picture_->isNull()) return;
    const qreal r = picture_->devicePixelRatio();
    painter_.drawImage(QRectF(copy.x, copy.y, copy.w, copy.h), *picture_,
                       QRectF(copy.sx * r, copy.sy * r, copy.w * r, copy.h * r));
}
