/*
 * Turns the emulator's LCD words into a picture: the repaint timer calls paintLcd(), which
 * composes screen_ again only when the words, the pixel ratio, the skin or the zoom changed, and
 * paintEvent() copies screen_ to the window. Blink and scroll ticks are handed to the emulator,
 * and a later repaint shows their effect. The words for screen readers are made on the calculator
 * thread and posted back. The skin, pictures and emulator are plain pointers that are not owned
 * here, so they must stay alive while set.
 */
#include "virtual_lcd.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "accessibility.h"
#include "main_thread_calls.h"
#include "qt_lcd_painter.h"
#include "shell/display_words.h"
#include "shell/emulator.h"
#include "shell/lcd_composition.h"
#include "skin_pictures.h"

CVirtualLCD::CVirtualLCD(QWidget* parent) : QWidget(parent) {
    // paintEvent() covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    blinkTimer_.setInterval(BLINK_MS);
    scrollTimer_.setSingleShot(true);
    connect(&blinkTimer_, &QTimer::timeout, this, &CVirtualLCD::blinkTick);
    connect(&scrollTimer_, &QTimer::timeout, this, &CVirtualLCD::scrollTick);
    connect(&repaintTimer_, &QTimer::timeout, this, &CVirtualLCD::repaintTick);
}

void CVirtualLCD::rebuildSurfaces(const Skin* skin, const SkinPictures* pictures) {
    skin_ = skin;
    pictures_ = pictures;
    screen_ = QImage();
    composed_ = false;
    paintLcd(true);
}

void CVirtualLCD::setScale(FaceScale scale) {
    if (scale.percent == scale_.percent) return;
    scale_ = scale;
    composed_ = false;
    // Without a skin there is no size to compose for; rebuildSurfaces() later picks up the stored
    // scale.
    if (skin_ != nullptr) paintLcd(true);
}

void CVirtualLCD::compose(const LcdImage& image) {
    // Composed at the screen's device pixels: the zoom and the device pixel
    // ratio both scale the drawing, never a finished bitmap.
    const qreal ratio = devicePixelRatioF();
    const FaceRect logical = scale_.lcd(*skin_);
    // For example, a logical 200 by 100 at a ratio of 1.5 gives an image of 300 by 150 pixels.
    const QSize device = (QSizeF(logical.width, logical.height) * ratio).toSize();
    if (screen_.size() != device || screen_.devicePixelRatio() != ratio) {
        screen_ = QImage(device, QImage::Format_RGB32);  // opaque: shown by a plain copy
        screen_.setDevicePixelRatio(ratio);
    }
    screen_.fill(QtLcdPainter::toColour(skin_->backColour));
    // No antialiasing: segments keep crisp edges at any scale, and a busy
    // display repaints in half the time.
    QPainter painter(&screen_);
    // The image carries the device pixel ratio, so the painter applies that itself and only the
    // zoom is added. At 150 percent and ratio 2, one skin unit covers 3 pixels, and the pictures
    // are picked for that same factor.
    const qreal zoom = scale_.percent / 100.0;
    painter.scale(zoom, zoom);
    QtLcdPainter lcd(painter, pictures_ ? &pictures_->forRatio(ratio * zoom) : nullptr);
    composeLcd(image, *skin_, LcdTarget::Screen, lcd);
}

void CVirtualLCD::paintLcd(bool force) {
    updateScrollTimer();
    if (skin_ == nullptr || skin_->lcdWidth <= 0 || skin_->lcdHeight <= 0) {
        screen_ = QImage();
        update();
        return;
    }
    LcdImage image{};
    if (emulator_ != nullptr) {
        for (int w = 0; w < LCD_WORDS; ++w) image.words[w] = lcd_word_load(emulator_->lcdImage(), w);
    }
    std::array<std::uint64_t, LCD_WORDS> words{};
    // Comparing, drawing and remembering all use this one copy. A word that changes meanwhile
    // differs from shown_ at the next tick and is drawn then.
    std::copy(std::begin(image.words), std::end(image.words), words.begin());
    const bool ratioChanged = screen_.isNull() || screen_.devicePixelRatio() != devicePixelRatioF();
    // Must come before the early return below. The mark stays set while nobody listens, so a
    // screen reader started later gets the words even if the display has not changed since.
    if (words != shown_) spokenStale_ = true;
    if (spokenStale_) updateSpokenValue(image);
    if (!force && composed_ && !ratioChanged && words == shown_) return;  // the window already shows it
    compose(image);
    shown_ = words;
    composed_ = true;
    update();
}

void CVirtualLCD::updateSpokenValue(const LcdImage&) {
    if (emulator_ == nullptr || !accessibility::listening()) return;
    // Cleared before posting, so a change that comes while the post is waiting marks the words
    // stale again.
    spokenStale_ = false;
    // Read between two keys on the calculator thread, never waiting for it
    // here (it may be deep in a long computation).
    Emulator* emulator = emulator_;
    QPointer<CVirtualLCD> self(this);
    emulator->post([emulator, self](CalcState& state) {
        LcdImage image{};
        for (int w = 0; w < LCD_WORDS; ++w) image.words[w] = lcd_word_load(emulator->lcdImage(), w);
        const QString words = QString::fromStdString(displayWords(state, image));
        // Posted to qApp because the widget may be gone by now; self is tested in the main thread.
        postToMainThread(qApp, [self, words] {
            if (self) accessibility::setDisplayValue(self.data(), words);
        });
    });
}

QImage CVirtualLCD::renderCopyImage() const {
    if (skin_ == nullptr || skin_->copyWidth <= 0 || skin_->copyHeight <= 0) return QImage();
    QImage copy(skin_->copyWidth, skin_->copyHeight, QImage::Format_RGB32);
    LcdImage image{};
    if (emulator_ != nullptr) {
        for (int w = 0; w < LCD_WORDS; ++w) image.words[w] = lcd_word_load(emulator_->lcdImage(), w);
    }
    QPainter painter(&copy);
    // The normal pictures are used whatever the zoom or screen, as the copy's size depends on the
    // skin alone.
    QtLcdPainter lcd(painter, pictures_ ? &pictures_->normal : nullptr);
    composeLcd(image, *skin_, LcdTarget::Copy, lcd);
    return copy;
}

void CVirtualLCD::setBlink(bool on) {
    // start() on a running timer would begin its interval anew and delay the next blink.
    if (on && !blinkTimer_.isActive()) blinkTimer_.start();
    if (!on && blinkTimer_.isActive()) blinkTimer_.stop();
}

void CVirtualLCD::updateScrollTimer() {
    if (emulator_ == nullptr) return;
    if (!lcdWantsScrollTimer(emulator_->topScroll())) {
        scrollTimer_.stop();
    } else if (!scrollTimer_.isActive()) {
        // Started only when idle: paintLcd() comes here every 62 ms, and restarting each time
        // would keep the 600 ms from ever running out.
        scrollTimer_.start(SCROLL_FIRST_MS);
    }
}

void CVirtualLCD::repaintTick() { paintLcd(); }

void CVirtualLCD::blinkTick() {
    // The exchange runs on the calculator thread, between two keys; the next
    // repaint shows its result.
    if (emulator_ != nullptr) emulator_->blinkTick();
}

void CVirtualLCD::scrollTick() {
    scrollTimer_.stop();
    if (emulator_ != nullptr) emulator_->scrollTick();
}

void CVirtualLCD::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // What the image leaves free, or everything when there is no image, is filled with the back
    // colour.
    QRegion uncovered(rect());
    if (!screen_.isNull()) {
        painter.drawImage(QPoint(0, 0), screen_);
        uncovered -= QRect(QPoint(0, 0), screen_.deviceIndependentSize().toSize());
    }
    const QBrush back = skin_ != nullptr ? QBrush(QtLcdPainter::toColour(skin_->backColour)) : palette().window();
    for (const QRect& r : uncovered) painter.fillRect(r, back);
    emit framePainted();
}

void CVirtualLCD::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonReleased();
}
