#include "test_system.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

void TestSystem::bindLibrary(Emulator& emulator, const std::string& name, QMenuBar* menus) {
    if (interface_->bindLibrary(emulator, name) || menus == nullptr) return;
    for (QAction* top : menus->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr) continue;
        for (QAction* item : menu->actions()) {
            // The item is named without its access-key marks.
            if (QString(item->text()).remove('&').compare("TestSystem", Qt::CaseInsensitive) == 0) {
                menu->removeAction(item);
                delete item;
                return;
            }
        }
    }
}

void TestSystem::startServing(Emulator& emulator, const std::filesystem::path& folder, int number) {
    const bool served =
        interface_->startServing(emulator, folder.empty() ? UnixSocketTransport::defaultFolder() : folder, number);
    // The calculator works on without a test socket; say why on the console.
    if (!served) std::fprintf(stderr, "zentra: no test socket: %s\n", interface_->error().c_str());
}
