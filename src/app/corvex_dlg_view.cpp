// The window's size and its View menu: the zoom of the whole face (picture,
// display and key areas together), the key map, Always on Top, and where the
// window goes at start.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "corvex_dlg.h"
#include "key_map.h"
#include "shell/window_placement.h"
#include "virtual_lcd.h"

namespace {

// Until the window manager has framed the window, its frame is a guess: a
// title bar and thin borders.
constexpr int GUESSED_TITLE_BAR = 32;
constexpr int GUESSED_BORDER = 4;
// A dragged edge snaps to the face's shape once the drag has paused this long.
constexpr int RESIZE_SETTLE_MS = 250;

}  // namespace

void CCorvex_cDlg::buildViewMenu() {
    viewMenu_ = new QMenu("View", this);
    // Before Help, the last menu.
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.back(), viewMenu_);

    zoomInAction_ = viewMenu_->addAction("Zoom In");
    zoomInAction_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomInAction_, &QAction::triggered, this, [this] { setZoom(zoomInPercent(zoomPercent_)); });
    zoomOutAction_ = viewMenu_->addAction("Zoom Out");
    zoomOutAction_->setShortcut(QKeySequence::ZoomOut);
    connect(zoomOutAction_, &QAction::triggered, this, [this] { setZoom(zoomOutPercent(zoomPercent_)); });
    actualSizeAction_ = viewMenu_->addAction("Actual Size");
    actualSizeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(actualSizeAction_, &QAction::triggered, this, [this] { setZoom(ZOOM_ACTUAL_PERCENT); });
    viewMenu_->addSeparator();
    keyMapAction_ = viewMenu_->addAction("Key Map");
    keyMapAction_->setCheckable(true);
    keyMapAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(keyMapAction_, &QAction::toggled, this, &CCorvex_cDlg::setKeyMapShown);
    alwaysOnTopAction_ = viewMenu_->addAction("Always on Top");
    alwaysOnTopAction_->setCheckable(true);
    connect(alwaysOnTopAction_, &QAction::toggled, this, &CCorvex_cDlg::setAlwaysOnTop);
    // Shortcuts work while the title bar (and so the menu bar) is hidden too.
    for (QAction* action : viewMenu_->actions()) addAction(action);
    buildStateCommands();
    addMenuKeys();

    keyMap_ = new KeyMapOverlay(face_);
    resizeSettle_ = new QTimer(this);
    resizeSettle_->setSingleShot(true);
    resizeSettle_->setInterval(RESIZE_SETTLE_MS);
    connect(resizeSettle_, &QTimer::timeout, this, [this] {
        const FaceScale scale{zoomPercent_};
        if (face_->size() != QSize(scale.faceWidth(skin_), scale.faceHeight(skin_))) fitWindowToFace();
    });
}

int CCorvex_cDlg::menuHeightFor(int width) const {
    const int h = menuBar()->heightForWidth(width);
    return h > 0 ? h : menuBar()->sizeHint().height();
}

void CCorvex_cDlg::setZoom(int percent) {
    percent = clampZoomPercent(percent);
    if (percent == zoomPercent_ &&
        face_->size() == QSize(FaceScale{percent}.faceWidth(skin_), FaceScale{percent}.faceHeight(skin_)))
        return;
    zoomPercent_ = percent;
    fitWindowToFace();
}

void CCorvex_cDlg::fitWindowToFace() {
    const FaceScale scale{zoomPercent_};
    if (zoomPercent_ > 100 && !sharpRead_ && pressState_ == PRESS_NONE && !skin_.picture.empty()) {
        // Enlarged: the sharp companion, when the skin has one.
        sharpRead_ = true;
        SkinPictures sharper = SkinPictures::load(skin_.picture, true);
        if (!sharper.sharp.isNull()) {
            pictures_ = std::move(sharper);
            face_->setPicture(&pictures_.normal, &pictures_.sharp);
            lcd_->rebuildSurfaces(&skin_, &pictures_);
        }
    }
    face_->setScale(scale);
    lcd_->setScale(scale);
    const FaceRect lcd = scale.lcd(skin_);
    lcd_->setGeometry(lcd.left, lcd.top, lcd.width, lcd.height);
    keyMap_->setScale(scale);
    zoomInAction_->setEnabled(zoomPercent_ < ZOOM_MAX_PERCENT);
    zoomOutAction_->setEnabled(zoomPercent_ > ZOOM_MIN_PERCENT);
    if (skin_.width <= 0 || skin_.height <= 0) return;
    const int width = scale.faceWidth(skin_), height = scale.faceHeight(skin_);
    keyMap_->setGeometry(0, 0, width, height);
    // The edge can be dragged between the smallest and the largest zoom.
    const FaceScale smallest{ZOOM_MIN_PERCENT}, largest{ZOOM_MAX_PERCENT};
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    face_->resize(width, height);
    resize(width, height + menuHeightFor(width));
    setMinimumSize(smallest.faceWidth(skin_), smallest.faceHeight(skin_) + menuHeightFor(smallest.faceWidth(skin_)));
    setMaximumSize(largest.faceWidth(skin_), largest.faceHeight(skin_) + menuHeightFor(largest.faceWidth(skin_)));
    applyWindowShape();
}

void CCorvex_cDlg::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (skin_.width <= 0 || skin_.height <= 0 || resizeSettle_ == nullptr) return;
    // A user's drag of the edge: the face follows at once, at the largest
    // zoom that fits; the window takes the face's shape when the drag pauses.
    const QSize client(event->size().width(), event->size().height() - menuHeightFor(event->size().width()));
    const int percent = zoomForFaceSize(skin_, client.width(), client.height());
    const FaceScale scale{percent};
    if (client == QSize(scale.faceWidth(skin_), scale.faceHeight(skin_)) && percent == zoomPercent_) return;
    if (percent != zoomPercent_) {
        zoomPercent_ = percent;
        face_->setScale(scale);
        lcd_->setScale(scale);
        const FaceRect lcd = scale.lcd(skin_);
        lcd_->setGeometry(lcd.left, lcd.top, lcd.width, lcd.height);
        keyMap_->setScale(scale);
        keyMap_->setGeometry(0, 0, scale.faceWidth(skin_), scale.faceHeight(skin_));
    }
    resizeSettle_->start();
}

void CCorvex_cDlg::placeOnScreen(std::optional<QPoint> saved) {
    std::vector<ScreenArea> screens;
    QList<QScreen*> all = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (QScreen* s : all) {
        const QRect r = s->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    int extraWidth = 0, extraHeight = menuHeightFor(FaceScale{zoomPercent_}.faceWidth(skin_));
    const QRect frame = frameGeometry(), client = geometry();
    if (isVisible() && frame != client) {
        extraWidth += frame.width() - client.width();
        extraHeight += frame.height() - client.height();
    } else if (!titleBarHidden_) {
        extraWidth += 2 * GUESSED_BORDER;
        extraHeight += GUESSED_TITLE_BAR + 2 * GUESSED_BORDER;
    }
    std::optional<std::pair<int, int>> at;
    if (saved) at = std::make_pair(saved->x(), saved->y());
    const WindowPlacement placement = placeWindow(skin_, zoomPercent_, at, extraWidth, extraHeight, screens);
    setZoom(placement.percent);
    move(placement.x, placement.y);
}

void CCorvex_cDlg::changeWindowFlag(Qt::WindowType flag, bool on) {
    if (windowFlags().testFlag(flag) == on) return;
    // Changing a flag recreates the window, hidden: show it again with its
    // client area (and so the face) where it was.
    const bool visible = isVisible();
    const QRect client = geometry();
    setWindowFlag(flag, on);
    if (visible) {
        show();
        setGeometry(QRect(client.topLeft(), geometry().size()));
    }
}

void CCorvex_cDlg::setKeyMapShown(bool shown) {
    if (keyMapAction_->isChecked() != shown) keyMapAction_->setChecked(shown);  // comes back here
    keyMap_->setSkin(&skin_);
    keyMap_->setVisible(shown);
    if (shown) keyMap_->raise();
}

bool CCorvex_cDlg::keyMapShown() const { return !keyMap_->isHidden(); }

void CCorvex_cDlg::setAlwaysOnTop(bool on) {
    alwaysOnTop_ = on;
    if (alwaysOnTopAction_->isChecked() != on) alwaysOnTopAction_->setChecked(on);
    changeWindowFlag(Qt::WindowStaysOnTopHint, on);
}
