#pragma once
// The emulator's logic in one object for the window to hold: the calculator
// record, the key queue and mask, the wake event, the calculator thread and
// the core's host. The window turns clicks and PC keys into pressKey and
// releaseKey, paints lcdImage() every 62 ms, and sends Reset, paste, scroll,
// blink and the state file through the commands below.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

#include "core/calc_state.h"
#include "shell/calc_thread.h"
#include "shell/emulator_host.h"
#include "shell/key_queue.h"
#include "shell/pressed_keys.h"
#include "shell/state_file.h"
#include "shell/wake_event.h"
#include "shell/window_services.h"

class Emulator {
public:
    // test may be nullptr: no test interface.
    explicit Emulator(WindowServices& window, TestLink* test = nullptr);
    // Window thread. Stops the calculator thread and unbinds the host. A
    // program or computation still running is ended by ON, pressed, held and
    // queued, so the thread ends promptly (after the state was saved).
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Start-up from the empty queue to the running thread: clears the queue
    // and the mask, state_start, opens the state file (an empty path: none;
    // a rejected file is kept aside, see openStateFile), sets FLAG_HOSTED,
    // redraws, binds the host and starts the calculator thread. The report
    // says whether a file was found and taken.
    StateFileReport startUp(const std::filesystem::path& stateFile);

    // Window thread. Every key press enters here (mouse, keyboard, character
    // messages): shift-ON with nothing held closes the window; otherwise the
    // byte is echoed to the test client and, for codes up to 200, the timers
    // stop, the key's bit is set, the code is queued and the thread woken.
    void pressKey(int code);
    // Window thread: the key went up (mouse or keyboard).
    void releaseKey(int code) { pressed_.release(code); }
    // Window thread: queues a code without touching the mask or the test
    // client (the paste of clipboard text), then wakes the thread.
    void queueKey(int code);

    // Any thread (the test pipe's when bytes arrive): wake the calculator
    // thread after making the data visible.
    void wakeCalculator() { wake_.signal(); }

    // Window thread: the display for painting; read with lcd_word_load.
    const LcdImage& lcdImage() const { return host_.frontImage(); }
    std::uint16_t topScroll() const { return thread_.topScroll(); }

    // Window thread, timers. The blink tick exchanges the two images on the
    // calculator thread, so it never splits the core's own exchange; the
    // scroll tick runs scroll_step there and, when the line goes on moving,
    // asks the window to restart its scroll timer with 100 ms.
    void blinkTick();
    void scrollTick();
    // Window thread: redraws the whole display on the calculator thread
    // (after a key area the mouse released outside the keys).
    void refreshDisplay();

    // Window thread: the Reset command (after the user said yes): a full
    // reset without FLAG_HOSTED and a forced redraw; waits until done.
    void reset();
    // Window thread: a copy of the record taken between two keys.
    CalcState snapshot();
    // Any thread but the calculator's: a copy of the record taken between
    // two keys, or false when none could be taken within timeout (a long
    // computation still running).
    bool snapshotFor(CalcState& copy, std::chrono::milliseconds timeout);
    // Any thread but the calculator's: as snapshotFor, for the last save: a
    // program (or SOLVE) still running is stopped first as ON stops it, so
    // that what it did so far is what is saved; nothing else changes.
    bool stopAndSnapshot(CalcState& copy, std::chrono::milliseconds timeout);
    // Window thread: writes the record to the state file. Fails when the file
    // could not be written or the record could not be taken within timeout
    // (StateWriteError::Busy); the old file then stays as it was.
    StateWriteResult saveState(const std::filesystem::path& stateFile,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Called on the calculator thread each time keys, test commands or Reset
    // may have changed the record. Any thread may set or clear it.
    void setChangeListener(std::function<void()> listener);

    // Any other command on the whole record (the start of a paste, copying
    // the number): run between two keys.
    void runExclusive(const CalcCommand& command) { thread_.runExclusive(command); }
    void post(CalcCommand command) { thread_.post(std::move(command)); }

    KeyQueue& keyQueue() { return queue_; }
    PressedKeys& pressedKeys() { return pressed_; }
    CalcThread& calcThread() { return thread_; }
    EmulatorHost& host() { return host_; }
    // The record itself: only before startUp, after the thread stopped, or
    // for flag_test/flag_set/flag_clear, which are atomic.
    CalcState& state() { return state_; }

private:
    WindowServices& window_;
    TestLink default_test_;
    TestLink& test_;
    CalcState state_{};
    KeyQueue queue_;
    PressedKeys pressed_;
    WakeEvent wake_;
    CalcThread thread_;
    EmulatorHost host_;
    bool bound_ = false;
    std::mutex listener_mutex_;
    std::function<void()> change_listener_;
};
