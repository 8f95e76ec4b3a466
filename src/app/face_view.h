#pragma once
// The picture of the calculator face: the window's client area. It shows the
// skin picture at the window's zoom, inverts the areas of keys held down, and
// hands mouse input to the window's mouse machine in picture coordinates
// (the skin's own pixels, whatever the zoom).
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/face_geometry.h"

class FaceMouse {
public:
    virtual ~FaceMouse() = default;
    virtual void leftButtonDown(QPoint p) = 0;
    virtual void leftButtonUp(QPoint p) = 0;
    virtual void leftDoubleClick(QPoint p) = 0;
    virtual void rightButtonDown(QPoint p) = 0;
    virtual void rightButtonUp(QPoint p, QPoint global) = 0;
    virtual void rightDoubleClick(QPoint p) = 0;
    virtual void mouseLeave() = 0;
    virtual void dragTo(QPoint global) = 0;
};

class FaceView : public QWidget {
    Q_OBJECT
public:
    FaceView(FaceMouse& mouse, QWidget* parent = nullptr);

    void setPicture(const QImage* normal, const QImage* sharp);
    // The zoom; the picture is scaled with smooth filtering, once per size.
    void setScale(FaceScale scale);
    const FaceScale& scale() const { return scale_; }
    // A rectangle of skin pixels (right and bottom included) on the face.
    QRect toFace(const QRect& skinArea) const;
    // The tooltip of the key under a skin point; empty: none.
    void setToolTipSource(std::function<QString(QPoint)> source) { toolTips_ = std::move(source); }
    QString toolTipAt(QPoint facePoint) const;
    // Inverting twice restores the picture, as on the screen of the original.
    void invert(const QRect& area);
    bool isInverted(const QRect& area) const;
    void clearInversions();
    const std::vector<QRect>& inverted() const { return inverted_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint toSkin(const QPointF& facePoint) const;
    const QImage& scaledPicture();

    FaceMouse& mouse_;
    std::function<QString(QPoint)> toolTips_;
    FaceScale scale_;
    QImage scaled_;  // the picture at the face's size in device pixels
    const QImage* normal_ = nullptr;
    const QImage* sharp_ = nullptr;
    std::vector<QRect> inverted_;
    bool inside_ = false;
};
