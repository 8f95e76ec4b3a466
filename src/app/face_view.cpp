#include "face_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "shell/skin_file.h"

FaceView::FaceView(FaceMouse& mouse, QWidget* parent) : QWidget(parent), mouse_(mouse) {
    setMouseTracking(true);
    // Every pixel is painted here (the picture, and the window's colour
    // beyond it): nothing needs filling beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceView::setPicture(const QImage* normal, const QImage* sharp) {
    normal_ = normal;
    sharp_ = sharp;
    scaled_ = QImage();
    inverted_.clear();
    update();
}

void FaceView::setScale(FaceScale scale) {
    if (scale.percent == scale_.percent) return;
    scale_ = scale;
    scaled_ = QImage();
    update();
}

QRect FaceView::toFace(const QRect& skinArea) const {
    const FaceRect r = scale_.span(skinArea.left(), skinArea.top(), skinArea.right() + 1, skinArea.bottom() + 1);
    return QRect(r.left, r.top, r.width, r.height);
}

QPoint FaceView::toSkin(const QPointF& facePoint) const {
    return QPoint(scale_.toSkin(facePoint.x()), scale_.toSkin(facePoint.y()));
}

const QImage& FaceView::scaledPicture() {
    const qreal ratio = devicePixelRatioF();
    const bool useSharp = ratio * scale_.percent > 100 && sharp_ != nullptr && !sharp_->isNull();
    const QImage* source = useSharp ? sharp_ : normal_;
    if (normal_ == nullptr || normal_->isNull()) {
        scaled_ = QImage();
        return scaled_;
    }
    // The picture keeps its own size at 100 %, as on the original; its
    // sharp companion stands in for it pixel for pixel.
    const QSize logical(scale_.toFace(normal_->width()), scale_.toFace(normal_->height()));
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (scaled_.isNull() || scaled_.size() != device || scaled_.devicePixelRatio() != ratio) {
        QImage picture = source->size() == device
                             ? *source
                             : source->scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        // Laid once over the window's colour into an opaque image of the
        // screen's usual format, so that a repaint is a plain copy.
        scaled_ = QImage(device, QImage::Format_RGB32);
        scaled_.setDevicePixelRatio(ratio);
        scaled_.fill(palette().window().color());
        QPainter painter(&scaled_);
        painter.drawImage(QPoint(0, 0), picture);
    }
    return scaled_;
}

void FaceView::invert(const QRect& area) {
    const auto it = std::find(inverted_.begin(), inverted_.end(), area);
    if (it != inverted_.end()) inverted_.erase(it);
    else inverted_.push_back(area);
    update(toFace(area).adjusted(-1, -1, 1, 1));
}

bool FaceView::isInverted(const QRect& area) const {
    return std::find(inverted_.begin(), inverted_.end(), area) != inverted_.end();
}

void FaceView::clearInversions() {
    inverted_.clear();
    update();
}

QString FaceView::toolTipAt(QPoint facePoint) const {
    return toolTips_ ? toolTips_(toSkin(QPointF(facePoint))) : QString();
}

bool FaceView::event(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) scaled_ = QImage();  // laid over the old colour
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void FaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QImage& picture = scaledPicture();
    QRegion uncovered = event->region();
    if (!picture.isNull()) {
        painter.drawImage(QPoint(0, 0), picture);
        uncovered -= QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    }
    for (const QRect& r : uncovered) painter.fillRect(r, palette().window());
    if (inverted_.empty()) return;
    // A pressed key: its area with rounded corners (an ellipse 6 wide and
    // 12 high) turned to the colour complement.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale_.percent / 100.0, scale_.percent / 100.0);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const QRect& area : inverted_) {
        QPainterPath path;
        path.addRoundedRect(QRectF(area), KEY_REGION_CORNER_WIDTH / 2.0, KEY_REGION_CORNER_HEIGHT / 2.0);
        painter.fillPath(path, Qt::white);
    }
}

void FaceView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = toSkin(event->position());
    inside_ = true;
    if (event->button() == Qt::LeftButton) mouse_.leftButtonDown(p);
    else if (event->button() == Qt::RightButton) mouse_.rightButtonDown(p);
}

void FaceView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = toSkin(event->position());
    if (event->button() == Qt::LeftButton) mouse_.leftButtonUp(p);
    else if (event->button() == Qt::RightButton) mouse_.rightButtonUp(p, event->globalPosition().toPoint());
}

void FaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = toSkin(event->position());
    if (event->button() == Qt::LeftButton) mouse_.leftDoubleClick(p);
    else if (event->button() == Qt::RightButton) mouse_.rightDoubleClick(p);
}

void FaceView::mouseMoveEvent(QMouseEvent* event) {
    // While a button is down Qt keeps sending moves here even outside the
    // widget; leaving it is what releases a key held by the mouse.
    const bool inside = rect().contains(event->position().toPoint());
    if (event->buttons() & Qt::LeftButton) mouse_.dragTo(event->globalPosition().toPoint());
    if (inside_ && !inside) mouse_.mouseLeave();
    inside_ = inside;
}

void FaceView::enterEvent(QEnterEvent*) { inside_ = true; }

void FaceView::leaveEvent(QEvent*) {
    if (inside_) mouse_.mouseLeave();
    inside_ = false;
}
