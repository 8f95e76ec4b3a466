#pragma once
// The calculator's display: repaints 16 times a second from the LcdImage,
// drawing every lit pixel with the skin's shape for it, runs the blink and
// scroll timers for the core, and renders the enlarged copy image.
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/lcd_image.h"
#include "shell/face_geometry.h"
#include "shell/skin_file.h"

class Emulator;
struct SkinPictures;

class CVirtualLCD : public QWidget {
    Q_OBJECT
public:
    static constexpr int BLINK_MS = 500;
    static constexpr int REPAINT_MS = 62;
    static constexpr int SCROLL_FIRST_MS = 600;

    explicit CVirtualLCD(QWidget* parent = nullptr);

    void attach(Emulator* emulator) { emulator_ = emulator; }
    // After a skin load: new sizes, colours and shapes.
    void rebuildSurfaces(const Skin* skin, const SkinPictures* pictures);
    // The window's zoom: the display is composed again at its new size.
    void setScale(FaceScale scale);
    const FaceScale& scale() const { return scale_; }
    void startRepaintTimer() { repaintTimer_.start(REPAINT_MS); }

    // Composes the window image from the current LcdImage (when it changed,
    // or always with force) and shows it.
    void paintLcd(bool force = false);
    // The copy image at the skin's copy size; background only for a skin
    // without its 400 copy shapes.
    QImage renderCopyImage() const;

    // Window thread (the calculator thread posts these here).
    void setBlink(bool on);
    void stopScrollTimer() { scrollTimer_.stop(); }
    void restartScrollTimer(int periodMs) { scrollTimer_.start(periodMs); }

    bool blinking() const { return blinkTimer_.isActive(); }
    bool scrolling() const { return scrollTimer_.isActive(); }
    const QImage& screenImage() const { return screen_; }

signals:
    void leftButtonReleased();  // the copy-screen click
    void framePainted();  // a frame reached the window

protected:
    void paintEvent(QPaintEvent*) override;
    // The display takes its own clicks (a release copies the screen).
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void repaintTick();
    void blinkTick();
    void scrollTick();
    void updateScrollTimer();
    void compose(const LcdImage& image);
    // The display's words for screen readers, when the display changed and
    // someone listens.
    void updateSpokenValue(const LcdImage& image);

    Emulator* emulator_ = nullptr;
    const Skin* skin_ = nullptr;
    const SkinPictures* pictures_ = nullptr;
    FaceScale scale_;
    QImage screen_;
    std::array<std::uint64_t, LCD_WORDS> shown_{};
    bool composed_ = false;
    bool spokenStale_ = true;
    QTimer blinkTimer_;
    QTimer scrollTimer_;
    QTimer repaintTimer_;
};
