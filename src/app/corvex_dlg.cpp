/*
 * Runs the calculator's main window: it turns keys, clicks and menu commands into calls on the
 * emulator and keeps the face, the LCD and the window's shape in step with the loaded skin.
 * Construction builds the widgets, menus and emulator; initDialog then reads the saved state,
 * applies a skin and starts serving. Keyboard and mouse share pressState_ and pressRegion_, so
 * only one of them holds a face key at a time, and the code noted at the press is the one
 * released. Calls that reach the LCD from the emulator's side are posted to the main thread. Every
 * way of ending goes through shutdown, which does its work once.
 */
#include "corvex_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "about_box.h"
#include "app_paths.h"
#include "clipboard_commands.h"
#include "help_commands.h"
#include "shell/emulator.h"
#include "test_system.h"
#include "update_check.h"
#include "shell/key_labels.h"
#include "accessibility.h"
#include "key_map.h"
#include "main_thread_calls.h"
#include "state_guard.h"
#include "virtual_lcd.h"
#include "window_settings.h"

namespace {

// Command numbers of the menus; the skins take 65535 downwards.
enum Command {
    // Each number is stored in its action's data and is how wireCommands finds the items to
    // connect. Reset, Exit and Copy Screen stand in both the menu bar and the context menu under
    // one number.
    CMD_RESET = 32771,
    CMD_COPY_SCREEN = 32783,
    CMD_EXIT = 32791,
    CMD_HIDE_TITLEBAR_CONTEXT = 32793,
    CMD_COPY_NUMBER = 32800,
    CMD_PASTE_NUMBER = 32801,
    CMD_HELP = 32808,
    CMD_WEB_PAGE = 32809,
    CMD_ABOUT = 32810,
    CMD_HIDE_TITLEBAR = 32811,
    CMD_EMULATOR_HELP = 32815,
    CMD_TEST_SYSTEM = 32818,
    CMD_CHECK_UPDATE = 32819,
};
// Counts down as skins are found: the first gets 65535, the second 65534.
constexpr int FIRST_SKIN_COMMAND = 65535;
// The skin a window without a saved choice opens with (or, when it is
// missing or broken, the first other one that loads).
const char* const DEFAULT_SKIN = "Zentra";

const char* const RESET_QUESTION = "Are you sure that you want to reset the calculator?";
const char* const TITLEBAR_HINT =
    "Right click on the Kv logo and unckeck 'Hide Titlebar' to display the titlebar\n"
    "to close the calculator, turn it OFF (pressing the second function key and the ON/CE key)";

// Fits a picture of any proportions into a 64 by 64 icon, centred on a transparent ground. A
// picture of 100 by 200 shrinks to 32 by 64 and is drawn at x 16, y 0. A null picture gives an
// empty icon.
QIcon iconFrom(const QImage& picture) {
    if (picture.isNull()) return QIcon();
    QImage square(64, 64, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QImage face = picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The painter is a temporary, so it has finished with the image before the next line converts
    // it.
    QPainter(&square).drawImage((64 - face.width()) / 2, (64 - face.height()) / 2, face);
    return QIcon(QPixmap::fromImage(square));
}

}  // namespace

// The order matters: the emulator takes the test system's link, the guard takes the emulator, and
// wireCommands needs the menus, the LCD and the emulator.
CCorvex_cDlg::CCorvex_cDlg(Options options, QWidget* parent) : QMainWindow(parent), options_(std::move(options)) {
    accessibility::install();
    face_ = new FaceView(*this, this);
    setCentralWidget(face_);
    lcd_ = new CVirtualLCD(face_);
    face_->resize(284, 505);
    lcd_->setGeometry(30, 70, 220, 65);
    buildMenus();
    buildViewMenu();
    testSystem_ = std::make_unique<TestSystem>();
    emulator_ = std::make_unique<Emulator>(*this, &testSystem_->link());
    guard_ = new StateGuard(*emulator_, this);
    wireCommands();
    // Filtering at the application catches key strokes whichever widget of the window has the
    // focus.
    qApp->installEventFilter(this);
    // A session that ends the application without closing the window still
    // keeps the calculator's memory.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { shutdown(false); });
    // SIGTERM, SIGHUP, SIGINT: save, then go as a closed window goes, even
    // from inside a message box or menu.
    connect(guard_, &StateGuard::endRequested, this, [this] {
        // Saving comes first, so that nothing depends on how the open boxes and menus below react
        // to being closed.
        shutdown(false);
        // Lets the caller of initDialog see that the program was ended while a start-up message
        // was open, and skip showing the window.
        ended_ = true;
        // Closes nested popups and dialogs from the innermost outwards. The limit of eight keeps a
        // widget that refuses to close from holding the loop forever.
        for (int i = 0; i < 8; ++i) {
            QWidget* open = QApplication::activePopupWidget();
            if (open == nullptr) open = QApplication::activeModalWidget();
            if (open == nullptr || open == this) break;
            if (auto* dialog = qobject_cast<QDialog*>(open)) {
                dialog->reject();
            } else {
                open->close();
            }
        }
        // This reaches closeEvent, whose own call to shutdown then returns at once.
        close();
    });
}

CCorvex_cDlg::~CCorvex_cDlg() {
    qApp->removeEventFilter(this);
    // Stopped while the emulator still exists, because serving was started on it.
    testSystem_->stopServing();
    delete guard_;  // the background saves end before the calculator
    guard_ = nullptr;
    emulator_.reset();  // the calculator thread ends before the widgets go
}

bool CCorvex_cDlg::memoryLost() const { return guard_->memoryLost(); }

QAction* CCorvex_cDlg::addCommand(QMenu* menu, const QString& text, int command) {
    QAction* action = menu->addAction(text);
    action->setData(command);
    return action;
}

// Connects only the commands this window carries out itself; wireCommands connects the others
// later, once the objects that serve them exist.
void CCorvex_cDlg::buildMenus() {
    QMenu* calculator = menuBar()->addMenu("Calculator");
    connect(addCommand(calculator, "Hide Titlebar", CMD_HIDE_TITLEBAR), &QAction::triggered, this,
            &CCorvex_cDlg::hideTitlebarFromMenuBar);
    connect(addCommand(calculator, "Reset", CMD_RESET), &QAction::triggered, this, &CCorvex_cDlg::resetCommand);
    calculator->addSeparator();
    addCommand(calculator, "&Check for Update", CMD_CHECK_UPDATE);
    calculator->addSeparator();
    connect(addCommand(calculator, "Exit", CMD_EXIT), &QAction::triggered, this, &QWidget::close);
    addCommand(calculator, "TestSystem", CMD_TEST_SYSTEM);

    skinsMenu_ = menuBar()->addMenu("Skins");

    QMenu* edit = menuBar()->addMenu("Edit");
    addCommand(edit, "Copy Number", CMD_COPY_NUMBER);
    addCommand(edit, "Paste Number", CMD_PASTE_NUMBER);
    addCommand(edit, "Copy Screen To Clipboard", CMD_COPY_SCREEN);

    // No system menu to put About in here: it lives in the Help menu.
    QMenu* help = menuBar()->addMenu("Help");
    addCommand(help, "Zentra on the Web", CMD_WEB_PAGE);
    addCommand(help, "Zentra Help", CMD_HELP);
    addCommand(help, "Zentra Emulator Help", CMD_EMULATOR_HELP);
    addCommand(help, "About", CMD_ABOUT);

    contextMenu_ = new QMenu(this);
    contextHideTitlebar_ = addCommand(contextMenu_, "Hide Titlebar", CMD_HIDE_TITLEBAR_CONTEXT);
    // Being checkable, the item flips its own mark when clicked; showContextMenu sets the mark
    // from titleBarHidden_ each time the menu opens.
    contextHideTitlebar_->setCheckable(true);
    connect(contextHideTitlebar_, &QAction::triggered, this, [this] { toggleTitleBar(); });
    contextSkins_ = contextMenu_->addMenu("Skins");
    contextMenu_->addSeparator();
    connect(addCommand(contextMenu_, "Reset", CMD_RESET), &QAction::triggered, this, &CCorvex_cDlg::resetCommand);
    addCommand(contextMenu_, "Copy Screen To Clipboard", CMD_COPY_SCREEN);
    contextMenu_->addSeparator();
    connect(addCommand(contextMenu_, "Exit", CMD_EXIT), &QAction::triggered, this, &QWidget::close);
}

// Searches the menu bar one level deep and returns the first match; the context menu is not
// searched. An action without data reads as 0, which is no command's number.
QAction* CCorvex_cDlg::findCommand(int command) const {
    for (QAction* top : menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* action : menu->actions())
                if (action->data().toInt() == command) return action;
        }
    }
    return nullptr;
}

// Call once after construction and before the window is shown by the caller. A message box opened
// on the way runs an event loop, so an end signal can arrive before this returns.
void CCorvex_cDlg::initDialog() {
    testSystem_->bindLibrary(*emulator_, options_.testLibrary, menuBar());
    // Queued, so the check waits for an event loop instead of holding up the rest of the start.
    QMetaObject::invokeMethod(
        this, [this] { checkForUpdate(true); }, Qt::QueuedConnection);
    lcd_->attach(emulator_.get());
    lcd_->startRepaintTimer();
    setWindowTitle("Zentra");
    fillSkinsMenu(skinsMenu_);
    // The state file last opened or saved with Open State or Save State As.
    const std::filesystem::path last = options_.stateFile.empty() ? std::filesystem::path() : lastStateFile();
    // A remembered state file takes precedence over the one in the options, but is looked up only
    // when the options name one at all.
    const StateFileReport report = guard_->start(last.empty() ? options_.stateFile : last);
    // Saved settings are read only when the state was taken. If either is lacking, the default
    // skin is applied and the window placed without a saved position.
    if (!(report.taken() && loadSettings())) {
        applySkin(DEFAULT_SKIN, true);
        placeOnScreen(std::nullopt);
    }
    // Needs the pictures that applying the skin has just loaded.
    setWindowIcon(iconFrom(pictures_.normal));
    lcd_->paintLcd(true);
    // Comes last, so requests meet a calculator with its state loaded and its face in place.
    testSystem_->startServing(*emulator_, options_.socketFolder, guard_->number());
}

// QRect built from two points includes both corners: left 10 and right 19 give a width of 10.
QRect CCorvex_cDlg::areaRect(const KeyArea& area) {
    return QRect(QPoint(area.left, area.top), QPoint(area.right, area.bottom));
}

// Loads a skin and brings everything that depends on it up to date. Returns false when no skin
// could be loaded; the pictures, the LCD and the menu then keep what they had. With fallBack set,
// another skin may be taken in place of the named one.
bool CCorvex_cDlg::applySkin(const QString& name, bool fallBack) {
    SkinLoadIssue issue;
    const int error =
        loadSkin(skin_, name.toStdString(), options_.skinFolders, &SkinPictures::canLoad, &issue, fallBack);
    // Tested apart from the result, since the named skin can fail while the load as a whole
    // succeeds through a fallback. The user hears of it in both cases.
    if (issue.error != 0) {
        QMessageBox box(QMessageBox::NoIcon, "Error", QString("Error while loading skin (%1)").arg(issue.error),
                        QMessageBox::Ok, this);
        if (!issue.file.empty()) box.setInformativeText(QString::fromStdString(skinIssueDetail(issue)));
        box.exec();
    }
    if (error != 0) return false;
    // A key shown pressed belongs to the old face: let it go.
    if (pressState_ == PRESS_KEYBOARD) emulator_->releaseKey(keyboardKeyCode_);
    // The codes were noted at the press, so the release does not depend on the new skin having the
    // same key areas.
    if (pressState_ == PRESS_MOUSE) emulator_->releaseKey(mouseKeyCode_);
    pressState_ = PRESS_NONE;
    keyboardKeyCode_ = mouseKeyCode_ = -1;
    // Dropped without inverting back, as the region is measured on the old face.
    pressRegion_.reset();

    // The sharp companion serves HiDPI screens and zooms above 100 %; read
    // only when one is in use (it costs start-up time).
    sharpRead_ = SkinPictures::anyHighDpiScreen() || zoomPercent_ > 100;
    pictures_ = SkinPictures::load(skin_.picture, sharpRead_);
    // The face receives pointers to members of pictures_, so pictures_ has to live as long as the
    // face uses them.
    face_->setPicture(&pictures_.normal, &pictures_.sharp);
    lcd_->rebuildSurfaces(&skin_, &pictures_);
    keyMap_->setSkin(&skin_);
    accessibility::setFaceKeys(face_, {&skin_, [this](int code) { clickKey(code); }});
    face_->setToolTipSource([this](QPoint p) {
        // hitTest and faceKeys both point into skin_, so comparing addresses is enough to find the
        // key under the pointer.
        const KeyArea* area = hitTest(skin_, p.x(), p.y());
        if (area == nullptr) return QString();
        for (const FaceKey& key : faceKeys(skin_))
            if (key.area == area) return QString::fromStdString(keyTooltip(key));
        return QString();
    });
    fitWindowToFace();
    // Moves the check mark to the skin now in use.
    fillSkinsMenu(skinsMenu_);
    return true;
}

// Rebuilds the given menu from the skin folders, so skins added since the last call appear. It
// serves both the menu bar's list and the context menu's.
void CCorvex_cDlg::fillSkinsMenu(QMenu* menu) {
    menu->clear();
    int command = FIRST_SKIN_COMMAND;
    const std::string current = skin_.name + ".skin";
    struct Item {
        QString text;
        int command;
        bool checked;
    };
    std::vector<Item> items;
    enumerateSkins(options_.skinFolders, [&](const std::string& fileName, const std::filesystem::path&) {
        // Cuts the five characters of ".skin": "Zentra.skin" becomes "Zentra". The command number
        // is given before sorting, so it follows the folder order and not the place in the menu.
        items.push_back(
            {QString::fromStdString(fileName.substr(0, fileName.size() - 5)), command--, fileName == current});
        return false;
    });
    // Listed by name, whatever order the folders give.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    for (const Item& item : items) {
        const QString text = item.text;
        const bool checked = item.checked;
        QString shown = text;
        // A single ampersand would mark an access key, so "A&B" is stored as "A&&B" to show as
        // "A&B". The replacement works on the copy, and text keeps the real name for applySkin.
        auto* action = new QAction(shown.replace('&', "&&"), menu);
        action->setData(item.command);
        action->setCheckable(true);
        action->setChecked(checked);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, text, checked] {
            // Choosing the skin already in use loads nothing, but the click has taken its mark
            // away.
            if (checked) {
                fillSkinsMenu(skinsMenu_);  // puts the check mark back
                return;
            }
            // Not from inside the action's own signal: applying refills the
            // menu, which deletes the action.
            QMetaObject::invokeMethod(
                this, [this, text] { applySkin(text); }, Qt::QueuedConnection);
        });
    }
}

// ---- Title bar ----------------------------------------------------------

void CCorvex_cDlg::toggleTitleBar() {
    // Hiding needs an outline; without one the window would vanish.
    if (!titleBarHidden_ && skin_.border.size() < 3) return;
    titleBarHidden_ = !titleBarHidden_;
    applyWindowShape();
}

// Takes the wish as given, even for a skin without an outline; applyWindowShape then keeps the
// frame.
void CCorvex_cDlg::setTitleBarHidden(bool hidden) {
    titleBarHidden_ = hidden;
    applyWindowShape();
}

// Makes the window match titleBarHidden_, the zoom and the current skin. The frame goes only when
// the outline has at least three points, the fewest that enclose an area, so the flag can be set
// while the title bar still shows.
void CCorvex_cDlg::applyWindowShape() {
    const bool hide = titleBarHidden_ && skin_.border.size() >= 3;
    // The face stays where it is on the screen.
    changeWindowFlag(Qt::FramelessWindowHint, hide);
    if (hide) {
        // The outline is in face coordinates, at the zoom; the menu bar above
        // the face stays outside it.
        QPolygon outline;
        for (const SkinPoint& p : FaceScale{zoomPercent_}.border(skin_)) outline << QPoint(p.x, p.y);
        // A mask is measured from the window's corner and the outline from the face's. With the
        // face 22 pixels down, the outline's point (0, 0) becomes (0, 22).
        setMask(QRegion(outline.translated(0, face_->geometry().top()), Qt::OddEvenFill));
    } else {
        clearMask();
    }
}

void CCorvex_cDlg::hideTitlebarFromMenuBar() {
    toggleTitleBar();
    QMessageBox::information(this, QApplication::applicationName(), TITLEBAR_HINT);
}

// ---- Commands -----------------------------------------------------------

void CCorvex_cDlg::resetCommand() {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), RESET_QUESTION,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);  // Enter never wipes the memory
    // Only Yes resets. A box dismissed in another way, such as by the end signal, leaves the
    // calculator alone.
    if (box.exec() == QMessageBox::Yes) emulator_->reset();
}

// Start-up passes true and the menu command false. A library named in the options replaces the
// default one.
void CCorvex_cDlg::checkForUpdate(bool automatic) {
    UpdateCheck(options_.updateLibrary.empty() ? QString(UPDATE_LIBRARY_NAME)
                                               : QString::fromStdString(options_.updateLibrary))
        .run(automatic);
}

// Runs after buildMenus, since it connects only items that already exist.
void CCorvex_cDlg::wireCommands() {
    clipboard_ = std::make_unique<ClipboardCommands>(this, *emulator_, *lcd_);
    help_ = std::make_unique<HelpCommands>(
        this, options_.guideFolders.empty() ? defaultGuideFolders() : options_.guideFolders);
    // Connects the slot to every item with the number, in the menu bar's menus and at the top
    // level of the context menu. Commands already connected in buildMenus must not be passed here
    // as well, or one click would run them twice.
    const auto on = [this](int command, auto slot) {
        std::vector<QAction*> items;
        for (QAction* top : menuBar()->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions()) items.push_back(item);
        for (QAction* item : contextMenu_->actions()) items.push_back(item);
        for (QAction* item : items)
            if (item->data().toInt() == command) connect(item, &QAction::triggered, this, slot);
    };
    on(CMD_COPY_NUMBER, [this] { clipboard_->copyNumber(); });
    on(CMD_PASTE_NUMBER, [this] { clipboard_->pasteNumber(); });
    on(CMD_COPY_SCREEN, [this] { clipboard_->copyScreen(); });
    connect(lcd_, &CVirtualLCD::leftButtonReleased, this, [this] { clipboard_->copyScreen(); });
    on(CMD_HELP, [this] { help_->openCalculatorGuide(); });
    on(CMD_EMULATOR_HELP, [this] { help_->openEmulatorGuide(); });
    on(CMD_ABOUT, [this] { AboutBox::showModal(this); });
    on(CMD_CHECK_UPDATE, [this] { checkForUpdate(false); });
    on(CMD_TEST_SYSTEM, [this] { testSystem_->show(); });
    // The web page only when the settings give its address.
    if (QAction* web = findCommand(CMD_WEB_PAGE)) {
        if (HelpCommands::webPageAddress().isEmpty()) {
            for (QAction* top : menuBar()->actions())
                if (QMenu* menu = top->menu()) menu->removeAction(web);
            // removeAction only takes the item out of the menu, so it is deleted separately.
            delete web;
        } else {
            connect(web, &QAction::triggered, this, [] { HelpCommands::openWebPage(); });
        }
    }
}

void CCorvex_cDlg::showContextMenu(QPoint global) {
    // setChecked does not emit triggered, so setting the mark here does not toggle the title bar.
    contextHideTitlebar_->setChecked(titleBarHidden_);
    fillSkinsMenu(contextSkins_);
    contextMenu_->exec(global);
}

// ---- Settings and shutdown -----------------------------------------------

bool CCorvex_cDlg::loadSettings() {
    const std::optional<WindowSettings> settings = loadWindowSettings();
    if (!settings) return false;
    titleBarHidden_ = settings->titleBarHidden;
    // Set before the skin is applied, because the zoom decides whether the sharp pictures are read
    // and is used in shaping the window.
    zoomPercent_ = clampZoomPercent(settings->zoomPercent);
    applySkin(settings->skin.isEmpty() ? QString(DEFAULT_SKIN) : settings->skin, true);
    // The face has its size only after the skin is applied, and the saved position is clamped with
    // that size.
    placeOnScreen(clampSavedPosition(settings->position, face_->width(), face_->height()));
    // Shown before shaping, because the mask depends on where the layout has put the face under
    // the menu bar.
    show();
    applyWindowShape();
    setAlwaysOnTop(settings->alwaysOnTop);
    return true;
}

void CCorvex_cDlg::saveSettings() {
    WindowSettings settings;
    settings.position = pos();
    // Saves the user's wish, which may differ from what shows when the skin has no outline.
    settings.titleBarHidden = titleBarHidden_;
    settings.skin = QString::fromStdString(skin_.name);
    settings.zoomPercent = zoomPercent_;
    settings.alwaysOnTop = alwaysOnTop_;
    saveWindowSettings(settings);
}

// Saves the calculator and then the settings, once. The first caller decides whether it may be
// interactive: after a closed window has passed true, the later call from aboutToQuit does
// nothing.
void CCorvex_cDlg::shutdown(bool interactive) {
    if (shutDown_) return;
    // Set before the work starts, because a message box during finish could let another request to
    // end come in.
    shutDown_ = true;
    // No outside request can then change the calculator while it is being saved.
    testSystem_->stopServing();
    guard_->finish(interactive);
    saveSettings();
}

void CCorvex_cDlg::closeEvent(QCloseEvent* event) {
    shutdown(true);
    event->accept();
}

void CCorvex_cDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) minimised_ = isMinimized();
    QMainWindow::changeEvent(event);
}

// ---- WindowServices ------------------------------------------------------

void CCorvex_cDlg::stopBlinkAndScrollTimers() {
    lcd_->stopScrollTimer();
    lcd_->setBlink(false);
}

void CCorvex_cDlg::closeWindow() {
    // Posted, so the caller does not wait for the saving that closing brings with it.
    postToMainThread(this, [this] { close(); });
}

void CCorvex_cDlg::setBlink(bool on) {
    // A local copy of the pointer keeps the posted call from reading this window's members later.
    CVirtualLCD* lcd = lcd_;
    postToMainThread(lcd, [lcd, on] { lcd->setBlink(on); });
}

void CCorvex_cDlg::restartScrollTimer(int periodMs) {
    CVirtualLCD* lcd = lcd_;
    postToMainThread(lcd, [lcd, periodMs] { lcd->restartScrollTimer(periodMs); });
}

// ---- Keyboard machine ----------------------------------------------------

bool CCorvex_cDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this) return false;
    // Open menus and message boxes keep their keys.
    if (QApplication::activePopupWidget() != nullptr) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && opensMenuBar(*key)) return true;
    if (isWindowKey(*key)) return false;  // shortcuts, access keys, the menus' own keys
    if (type == QEvent::KeyPress) {
        // A value of 0 presses nothing, though the stroke is still swallowed at the end.
        if (const int value = releases_.pressed(*key)) keyDown(value);
    } else if (!key->isAutoRepeat()) {  // X11 repeats a held key as release + press
        if (const int value = releases_.released(*key)) keyUp(value);
    }
    return true;  // no key stroke reaches the window's own keyboard handling
}

// Handles first presses and repeats alike. If B goes down while A is held, A is released first and
// B then takes its place; a repeat of B finds it already in heldKeys_ and stops at the pressState_
// check.
void CCorvex_cDlg::keyDown(int value) {
    if (!isShiftVk(value) && std::find(heldKeys_.begin(), heldKeys_.end(), value) == heldKeys_.end()) {
        // One PC key at a time: a new one lets the others go first.
        const std::vector<int> held = std::move(heldKeys_);
        // A vector that has been moved from has no guaranteed content, so it is emptied
        // explicitly.
        heldKeys_.clear();
        for (int k : held) keyUp(k);
        heldKeys_.push_back(value);
    }
    // Also keeps the keyboard out while the mouse holds a face key.
    if (pressState_ != PRESS_NONE) return;
    if (isShiftVk(value)) return;  // Shift alone presses nothing
    const KeyArea* area = lookupKeyboard(skin_, value, false);
    if (area == nullptr) return;
    keyboardKeyCode_ = area->code;
    pressRegion_ = areaRect(*area);
    emulator_->pressKey(keyboardKeyCode_);
    face_->invert(*pressRegion_);
    pressState_ = PRESS_KEYBOARD;
}

void CCorvex_cDlg::keyUp(int value) {
    if (isShiftVk(value)) return;  // the key typed with Shift stays down
    releaseKeyboardKey();
}

void CCorvex_cDlg::releaseKeyboardKey() {
    // Makes a second call harmless. Inverting is a toggle, so running it twice for one press would
    // leave the key drawn as pressed.
    if (keyboardKeyCode_ < 0) return;
    if (pressRegion_) face_->invert(*pressRegion_);
    pressRegion_.reset();
    emulator_->releaseKey(keyboardKeyCode_);
    keyboardKeyCode_ = -1;
    pressState_ = PRESS_NONE;
}

// ---- Mouse machine -------------------------------------------------------

void CCorvex_cDlg::leftButtonDown(QPoint p) {
    if (pressState_ != PRESS_NONE) return;
    const KeyArea* area = hitTest(skin_, p.x(), p.y());
    if (area != nullptr && area->code >= 0) {
        mouseKeyCode_ = area->code;
        pressRegion_ = areaRect(*area);
        emulator_->pressKey(mouseKeyCode_);
        face_->invert(*pressRegion_);
    } else {
        pressRegion_.reset();
        mouseKeyCode_ = -1;
    }
    pressState_ = PRESS_MOUSE;
    if (!pressRegion_) {
        pressState_ = PRESS_NONE;
        // Screen positions need the zoomed point: at 200 percent, (50, 20) becomes (100, 40) on
        // the face before it is mapped to the screen.
        const FaceScale& scale = face_->scale();
        startWindowMove(face_->mapToGlobal(QPoint(scale.toFace(p.x()), scale.toFace(p.y()))));
    }
}

// Ignores where the button came up, so a key is let go even when the pointer has slid off it. It
// also ends a drag by hand.
void CCorvex_cDlg::leftButtonUp(QPoint) {
    dragging_ = false;
    if (pressRegion_ && pressState_ == PRESS_MOUSE) {
        face_->invert(*pressRegion_);
        pressRegion_.reset();
        emulator_->releaseKey(mouseKeyCode_);
        mouseKeyCode_ = -1;
    }
    if (pressState_ == PRESS_MOUSE) pressState_ = PRESS_NONE;
}

void CCorvex_cDlg::leftDoubleClick(QPoint p) {
    const KeyArea* area = hitTest(skin_, p.x(), p.y());
    if (area == nullptr || area->code < 0) {
        pressRegion_.reset();
        return;
    }
    // Counts as a second press, not as a held key; the inversion stays until
    // the button goes up.
    if (pressRegion_ && pressState_ == PRESS_MOUSE) face_->invert(*pressRegion_);
    pressRegion_ = areaRect(*area);
    mouseKeyCode_ = area->code;
    pressState_ = PRESS_MOUSE;
    emulator_->pressKey(mouseKeyCode_);
    face_->invert(*pressRegion_);
    emulator_->releaseKey(mouseKeyCode_);
}

// On the logo this only shows the press; the menu opens when the button goes up. Elsewhere it
// presses the key the skin assigns to the right button, where -1 stands for none.
void CCorvex_cDlg::rightButtonDown(QPoint p) {
    const KeyArea* area = hitTest(skin_, p.x(), p.y());
    if (area != nullptr && area->code == KEY_LOGO) {
        face_->invert(areaRect(*area));
        return;
    }
    if (skin_.rightButtonKey != -1) emulator_->pressKey(skin_.rightButtonKey);
}

void CCorvex_cDlg::rightButtonUp(QPoint p, QPoint global) {
    const KeyArea* area = hitTest(skin_, p.x(), p.y());
    if (area != nullptr && area->code == KEY_LOGO) {
        const QRect logo = areaRect(*area);
        // The press may have begun off the logo, and toggling then would leave the logo inverted.
        if (face_->isInverted(logo)) face_->invert(logo);
        showContextMenu(global);
        return;
    }
    emulator_->releaseKey(skin_.rightButtonKey);
    emulator_->refreshDisplay();
}

// Qt reports the second press of a quick pair as a double click instead of a press, so the key has
// to be pressed here too.
void CCorvex_cDlg::rightDoubleClick(QPoint) {
    if (skin_.rightButtonKey != -1) emulator_->pressKey(skin_.rightButtonKey);
}

void CCorvex_cDlg::mouseLeave() {
    // A key held by the mouse is let go when the pointer leaves the window.
    if (dragging_) return;
    leftButtonUp(QPoint(0, 0));
    const KeyArea* logo = hitTest(skin_, 0, 0);
    if (logo == nullptr || logo->code != KEY_LOGO) emulator_->releaseKey(skin_.rightButtonKey);
    // Works on a copy, because inverting changes the list being walked.
    for (const QRect& r : std::vector<QRect>(face_->inverted())) {
        // A logo left inverted by a right press whose release went elsewhere.
        const KeyArea* area = hitTest(skin_, r.left(), r.top());
        if (area != nullptr && area->code == KEY_LOGO) face_->invert(r);
    }
}

void CCorvex_cDlg::startWindowMove(QPoint global) {
    // The window manager moves it where it can; without one (a bare X
    // server) the face is dragged by hand.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    // Keeps the distance from the window's corner to the grabbed point. Grabbed at (130, 90) with
    // the window at (100, 50), it is (30, 40); a pointer at (200, 190) then puts the window at
    // (170, 150).
    dragOffset_ = global - pos();
}

void CCorvex_cDlg::dragTo(QPoint global) {
    if (dragging_) move(global - dragOffset_);
}
