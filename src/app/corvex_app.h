#pragma once
// The application object: names the program for its message boxes, creates
// the calculator window and runs it until it closes.
#include <QApplication>

class CCorvex_cApp : public QApplication {
public:
    CCorvex_cApp(int& argc, char** argv);
    int run();

    // Before the application object exists: under a Wayland session with an
    // X server at hand, run on XWayland, where the window can take the
    // calculator's outline and be dragged (unless the user chose a platform).
    static void choosePlatform();
    // Whether any display is reachable at all.
    static bool haveDisplay();
};
