#include "qt_lcd_painter.h"

void QtLcdPainter::fillBackground(int width, int height, std::uint32_t colour) {
    painter_.fillRect(QRect(0, 0, width, height), toColour(colour));
}

void QtLcdPainter::drawPolygon(const SkinPoint* points, std::size_t count, std::uint32_t fill,
                               std::uint32_t outline) {
    if (!styled_ || fill != fill_ || outline != outline_) {
        painter_.setBrush(toColour(fill));
        painter_.setPen(QPen(toColour(outline), 0));  // cosmetic: one device pixel
        fill_ = fill;
        outline_ = outline;
        styled_ = true;
    }
    polygon_.resize(int(count));
    for (std::size_t i = 0; i < count; ++i) polygon_[int(i)] = QPoint(points[i].x, points[i].y);
    painter_.drawPolygon(polygon_, Qt::WindingFill);
}

void QtLcdPainter::copyFromPicture(const PictureCopy& copy) {
    if (picture_ == nullptr || picture_->isNull()) return;
    const qreal r = picture_->devicePixelRatio();
    painter_.drawImage(QRectF(copy.x, copy.y, copy.w, copy.h), *picture_,
                       QRectF(copy.sx * r, copy.sy * r, copy.w * r, copy.h * r));
}
