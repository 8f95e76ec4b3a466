#include "corvex_app.h"

#include <cstdio>

#include "app_paths.h"
#include "corvex_dlg.h"
#include "end_signals.h"
#include "shell/state_file.h"
#include "virtual_lcd.h"

CCorvex_cApp::CCorvex_cApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The title every message box of the emulator carries.
    setApplicationName("Corvex");
    setOrganizationName("Quillmark");
}

int CCorvex_cApp::run() {
    // Never destroyed: closing the window has written everything, and the
    // process then ends without waiting for the calculator thread (which may
    // be deep in a long computation).
    auto* dialog = new CCorvex_cDlg({defaultSkinFolders(), stateFilePath()});
    // After the window saved and closed (it hears the signal first): leave
    // the event loop.
    connect(&EndSignals::instance(), &EndSignals::received, this, [] { QCoreApplication::exit(0); });
    if (qEnvironmentVariableIsSet("ZENTRA_REPORT_FIRST_FRAME")) {
        // For measuring start-up from the outside: one line on standard
        // output once the first frame has reached the window.
        connect(
            dialog->lcd(), &CVirtualLCD::framePainted, this,
            [] {
                std::fputs("zentra: first frame\n", stdout);
                std::fflush(stdout);
            },
            Qt::SingleShotConnection);
    }
    dialog->initDialog();
    if (dialog->ended()) return dialog->memoryLost() ? 1 : 0;  // during a start-up message
    dialog->show();
    const int status = exec();
    // A memory that could not be saved is a failure of the run.
    return dialog->memoryLost() ? 1 : status;
}

void CCorvex_cApp::choosePlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
}

bool CCorvex_cApp::haveDisplay() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}
