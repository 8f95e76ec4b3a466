// zentra: the Zentra calculator on the desktop.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "corvex_app.h"

namespace {

void printHelp() {
    std::printf(
        "usage: zentra [--help] [--version] [Qt options]\n"
        "\n"
        "Opens the Zentra financial calculator in a window: click the keys of its\n"
        "picture or type them on the keyboard (zentra(1) has the key table). The\n"
        "calculator's memory is kept from one run to the next.\n"
        "\n"
        "  -h, --help   print this help and exit\n"
        "  --version    print the version and exit\n"
        "\n"
        "Qt's own options work too, such as -platform xcb or -display :1.\n"
        "Without a display, zentra-cli computes in the terminal (zentra-cli --help).\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version answer before anything else, with or without a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("zentra %s\n", ZENTRA_VERSION);
            return 0;
        }
    }
    if (!CCorvex_cApp::haveDisplay()) {
        std::fprintf(stderr,
                     "zentra: no display to open the calculator on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual X server: xvfb-run zentra\n");
        return 1;
    }
    CCorvex_cApp::choosePlatform();
    auto* app = new CCorvex_cApp(argc, argv);
    // Qt has taken its own options out of argv: anything left is not understood.
    if (argc > 1) {
        std::fprintf(stderr, "zentra: unknown argument \"%s\" (see zentra --help)\n", argv[1]);
        return 2;
    }
    // The desktop entry this program belongs to: the Wayland app id, and what
    // launchers and taskbars match the window with.
    CCorvex_cApp::setDesktopFileName("com.quillmark.Zentra");
    const int rc = app->run();
    std::fflush(nullptr);
    std::_Exit(rc);
}
