#pragma once
// What the emulator's logic needs from the platform around it, kept to a few
// calls so that the logic runs and is tested without a window.
#include <cstdint>

struct CalcState;

// Implemented by the window. Calls come from two threads, as marked: a call
// from the calculator thread must never wait for the window thread (post it
// to the window's event loop instead), or a window command that waits for the
// calculator thread would deadlock.
class WindowServices {
public:
    virtual ~WindowServices() = default;
    // Window thread, from pressKey: a key press ends blinking and scrolling.
    virtual void stopBlinkAndScrollTimers() = 0;
    // Window thread, from pressKey: shift-ON switches the emulator off.
    virtual void closeWindow() = 0;
    // Calculator thread: start (true) or stop the 500 ms alternation of the
    // two display images.
    virtual void setBlink(bool on) = 0;
    // Calculator thread: the top line goes on scrolling; start the scroll
    // timer again with this period.
    virtual void restartScrollTimer(int periodMs) = 0;
};

// Window services that do nothing: an emulator with no window around it
// (tests, benchmarks).
class NoWindowServices : public WindowServices {
public:
    void stopBlinkAndScrollTimers() override {}
    void closeWindow() override {}
    void setBlink(bool) override {}
    void restartScrollTimer(int) override {}
};

// The test interface as the calculator side sees it. The default answers
// nothing and echoes nowhere.
class TestLink {
public:
    virtual ~TestLink() = default;
    // Window thread: every key press is echoed to a connected test client.
    virtual void echoKey(std::uint8_t) {}
    // Calculator thread: take at most one command byte and handle it; true
    // when a byte was taken.
    virtual bool pollTestCommand(CalcState&) { return false; }
};
