#pragma once
// The calculator window: the skin picture with the LCD on it, the menus, and
// the two input machines that turn mouse clicks and PC keys into key codes.
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "face_view.h"
#include "key_translation.h"
#include "shell/skin_file.h"
#include "shell/test_library.h"
#include "shell/window_services.h"
#include "skin_pictures.h"

// The state file last used with Open State or Save State As, when it still
// exists; empty otherwise.
std::filesystem::path lastStateFile();

class ClipboardCommands;
class CVirtualLCD;
class Emulator;
class HelpCommands;
class KeyMapOverlay;
class QKeyEvent;
class QTimer;
class TestSystem;
class StateGuard;
class QMenu;
class QAction;

class CCorvex_cDlg : public QMainWindow, public WindowServices, private FaceMouse {
    Q_OBJECT
public:
    struct Options {
        std::vector<std::filesystem::path> skinFolders;  // searched in order
        std::filesystem::path stateFile;  // empty: none
        std::string testLibrary = TEST_LIBRARY_NAME;  // bound at start-up when present
        std::string updateLibrary{};  // empty: the maker's
        std::vector<std::filesystem::path> guideFolders{};  // empty: the default ones
        std::filesystem::path socketFolder{};  // empty: the user's runtime folder
    };

    enum PressState { PRESS_NONE = 0, PRESS_KEYBOARD = 1, PRESS_MOUSE = 2 };

    explicit CCorvex_cDlg(Options options, QWidget* parent = nullptr);
    ~CCorvex_cDlg() override;

    // The start-up: controls, timers, menus, the calculator and its state
    // file, the saved settings and the skin.
    void initDialog();

    // Loads a skin and fits the window to it; reports a failure in a message
    // box ("Error while loading skin (N)", the file and line as its detail)
    // and leaves the window as it was. With fallBack (start-up), a skin that
    // fails gives way to the first one that loads, after the message.
    bool applySkin(const QString& name, bool fallBack = false);
    // Hides the title bar (the window takes the skin's outline) or shows it.
    void toggleTitleBar();
    void setTitleBarHidden(bool hidden);
    bool titleBarHidden() const { return titleBarHidden_; }

    // corvex_dlg_state.cpp: one state file per client or course. Open State
    // takes a state file's memory (a file that cannot be used is named in a
    // message and changes nothing); Save State As writes the memory to a new
    // file. Either way the memory then lives in that file, which the next
    // start opens again. True when done.
    bool openStateFile(const QString& path);
    bool saveStateFileAs(const QString& path);

    // A key of the face pressed and released at once (a screen reader's
    // press); ignored while the mouse or the keyboard holds a key.
    void clickKey(int code);

    // The keyboard machine, on the keyboard values skins list (a Windows
    // virtual-key code as on a US keyboard, + 1000 typed with Shift; see
    // shell/pc_keys.h).
    void keyDown(int value);
    void keyUp(int value);

    // Commands.
    void resetCommand();  // asks first
    void hideTitlebarFromMenuBar();
    void fillSkinsMenu(QMenu* menu);

    Emulator& emulator() { return *emulator_; }
    ClipboardCommands& clipboard() { return *clipboard_; }
    HelpCommands& help() { return *help_; }
    TestSystem& testSystem() { return *testSystem_; }
    void checkForUpdate(bool automatic);
    StateGuard& stateGuard() { return *guard_; }
    // The last save failed: the calculator's memory of this run is lost.
    bool memoryLost() const;
    // A signal ended the window (SIGTERM, SIGHUP, SIGINT).
    bool ended() const { return ended_; }
    const Skin& skin() const { return skin_; }
    CVirtualLCD* lcd() const { return lcd_; }
    FaceView* face() const { return face_; }
    QMenu* skinsMenu() const { return skinsMenu_; }
    QMenu* contextMenu() const { return contextMenu_; }
    QAction* contextHideTitlebar() const { return contextHideTitlebar_; }
    PressState pressState() const { return pressState_; }
    // The window's menus as built (for the context menu's items and tests).
    QAction* findCommand(int command) const;

    // The View menu (corvex_dlg_view.cpp): the zoom of the whole face, 50 to
    // 400 %, the key map and Always on Top.
    void setZoom(int percent);
    int zoomPercent() const { return zoomPercent_; }
    void setKeyMapShown(bool shown);
    bool keyMapShown() const;
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const { return alwaysOnTop_; }
    QMenu* viewMenu() const { return viewMenu_; }

    // WindowServices.
    void stopBlinkAndScrollTimers() override;
    void closeWindow() override;
    void setBlink(bool on) override;
    void restartScrollTimer(int periodMs) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // FaceMouse: the mouse machine.
    void leftButtonDown(QPoint p) override;
    void leftButtonUp(QPoint p) override;
    void leftDoubleClick(QPoint p) override;
    void rightButtonDown(QPoint p) override;
    void rightButtonUp(QPoint p, QPoint global) override;
    void rightDoubleClick(QPoint p) override;
    void mouseLeave() override;
    void dragTo(QPoint global) override;

    void buildMenus();
    void wireCommands();
    void buildViewMenu();
    // Sizes the face, the display and the window for the current zoom.
    void fitWindowToFace();
    int menuHeightFor(int width) const;
    // At start: the saved position when the window lies whole on a screen;
    // otherwise on a screen, zoomed out until the whole face shows.
    void placeOnScreen(std::optional<QPoint> saved);
    // Changes a window flag (which recreates the window) keeping the face
    // where it is on the screen.
    void changeWindowFlag(Qt::WindowType flag, bool on);
    // corvex_dlg_keys.cpp: keys for the window rather than the calculator.
    // A key typed with Ctrl, Alt or Meta (or one of those keys alone) is the
    // window's unless the skin binds it.
    bool isWindowKey(const QKeyEvent& event) const;
    // F10 opens the menu bar unless the skin binds F10 (always its key while
    // the title bar, and with it the menu bar, is hidden).
    bool opensMenuBar(const QKeyEvent& event);
    // Access keys for the menus and their items, and the Edit commands'
    // shortcuts.
    void addMenuKeys();
    void buildStateCommands();
    void showContextMenu(QPoint global);
    bool loadSettings();
    void saveSettings();
    // Saves the memory and the settings, once. interactive: a failure may be
    // shown in a message box.
    void shutdown(bool interactive);
    void startWindowMove(QPoint global);
    void applyWindowShape();
    void releaseKeyboardKey();
    QAction* addCommand(QMenu* menu, const QString& text, int command);
    static QRect areaRect(const KeyArea& area);

    Options options_;
    Skin skin_;
    SkinPictures pictures_;
    FaceView* face_ = nullptr;
    CVirtualLCD* lcd_ = nullptr;
    QMenu* skinsMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QMenu* contextSkins_ = nullptr;
    QAction* contextHideTitlebar_ = nullptr;
    std::unique_ptr<TestSystem> testSystem_;  // before the emulator, which uses it
    std::unique_ptr<Emulator> emulator_;
    std::unique_ptr<ClipboardCommands> clipboard_;
    std::unique_ptr<HelpCommands> help_;
    StateGuard* guard_ = nullptr;

    bool titleBarHidden_ = false;
    bool minimised_ = false;
    PressState pressState_ = PRESS_NONE;
    int mouseKeyCode_ = -1;
    int keyboardKeyCode_ = -1;
    std::optional<QRect> pressRegion_;
    std::vector<int> heldKeys_;
    KeyReleaseMemory releases_;
    bool dragging_ = false;
    QPoint dragOffset_;
    bool shutDown_ = false;
    bool ended_ = false;

    int zoomPercent_ = 100;
    bool sharpRead_ = false;  // the skin's sharp companion was looked for
    bool alwaysOnTop_ = false;
    QMenu* viewMenu_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* actualSizeAction_ = nullptr;
    QAction* keyMapAction_ = nullptr;
    QAction* alwaysOnTopAction_ = nullptr;
    KeyMapOverlay* keyMap_ = nullptr;
    QTimer* resizeSettle_ = nullptr;  // snaps a dragged edge to the face's shape
};
