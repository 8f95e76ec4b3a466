#pragma once
// The window's side of the test interface: the test library bound at
// start-up (and "TestSystem" taken out of the menus when there is none), the
// socket served from the end of start-up until the window closes, and the
// TestSystem command.
#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/test_interface.h"

class Emulator;
class QMenuBar;

class TestSystem {
public:
    TestSystem() : interface_(std::make_unique<TestInterface>()) {}

    TestLink& link() { return interface_->pipe(); }
    TestInterface& testInterface() { return *interface_; }

    // Start-up, first. Binds the library; without one, removes the first
    // "TestSystem" item (ignoring case) of the menu bar's menus.
    void bindLibrary(Emulator& emulator, const std::string& name, QMenuBar* menus);
    // Start-up, last: a socket in folder (empty: the user's runtime folder),
    // numbered as the window's state file when that name is free.
    void startServing(Emulator& emulator, const std::filesystem::path& folder, int number);
    void stopServing() { interface_->stopServing(); }
    // The TestSystem command.
    void show() { interface_->library().show(); }

private:
    std::unique_ptr<TestInterface> interface_;
};
