#pragma once
// Draws the LCD's composition with a QPainter, at whatever scale the
// painter's transformation gives: the shapes are drawn at the target's own
// pixels, never scaled from a smaller picture.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "shell/lcd_composition.h"

class QtLcdPainter : public LcdPainter {
public:
    // picture: the source of bitmap-form pixels, in the skin's coordinates
    // scaled by its device pixel ratio.
    QtLcdPainter(QPainter& painter, const QImage* picture) : painter_(painter), picture_(picture) {}

    void fillBackground(int width, int height, std::uint32_t colour) override;
    void drawPolygon(const SkinPoint* points, std::size_t count, std::uint32_t fill, std::uint32_t outline) override;
    void copyFromPicture(const PictureCopy& copy) override;

    static QColor toColour(std::uint32_t c) { return QColor(colourRed(c), colourGreen(c), colourBlue(c)); }

private:
    QPainter& painter_;
    const QImage* picture_;
    QPolygonF polygon_;
    std::uint32_t fill_ = 0, outline_ = 0;
    bool styled_ = false;
};
