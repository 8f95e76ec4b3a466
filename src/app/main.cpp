// zentra: the Zentra calculator on the desktop.
#include <cstdio>
#include <cstdlib>

#include "corvex_app.h"

int main(int argc, char** argv) {
    if (!CCorvex_cApp::haveDisplay()) {
        std::fprintf(stderr,
                     "zentra: no display to open the calculator on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual X server: xvfb-run zentra\n");
        return 1;
    }
    CCorvex_cApp::choosePlatform();
    auto* app = new CCorvex_cApp(argc, argv);
    const int rc = app->run();
    std::fflush(nullptr);
    std::_Exit(rc);
}
