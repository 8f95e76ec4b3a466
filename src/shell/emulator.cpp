/*
 * Connects the window to the calculator thread. Keys travel through the queue and the wake event,
 * while work on the whole record is posted or run exclusively on that thread, so it falls between
 * keys. startUp prepares the record before the thread starts, and the destructor stops the thread
 * before the members it uses go away.
 */
#include "shell/emulator.h"

#include "core/display.h"
#include "core/key_codes.h"

Emulator::Emulator(WindowServices& window, TestLink* test)
    : window_(window),
      test_(test ? *test : default_test_),
      thread_(state_, queue_, wake_, test_),
      host_(queue_, pressed_, thread_, window_) {
    thread_.setChangeHook([this] {
        std::lock_guard<std::mutex> lock(listener_mutex_);
        if (change_listener_) change_listener_();
    });
}

// The hook calls the listener with this mutex held, so once this returns the old listener is no
// longer running. A listener must not call this itself: the mutex is not recursive.
void Emulator::setChangeListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(listener_mutex_);
    change_listener_ = std::move(listener);
}

Emulator::~Emulator() {
    if (thread_.isRunning()) {
        // Whatever the core is doing ends: a running program stops at a
        // waiting key, a long computation at ON held.
        pressed_.press(KEY_ON);
        queue_.push(KEY_ON);
    }
    thread_.stop();
    // The binding of the thread that started this emulator, if it is still ours.
    if (bound_ && &core_host() == &host_) core_bind_host(nullptr);
}

StateFileReport Emulator::startUp(const std::filesystem::path& stateFile) {
    queue_.clear();
    pressed_.clear();
    core_bind_host(&host_);  // this thread's start-up drawing below
    thread_.setHost(&host_);
    bound_ = true;
    state_start(state_);
    StateFileReport report;
    if (!stateFile.empty()) report = openStateFile(stateFile, state_);
    // Set after state_start and openStateFile have worked on the record, so neither can undo it.
    flag_set(state_, FLAG_HOSTED);
    display_refresh(state_, true);
    thread_.start();
    return report;
}

void Emulator::pressKey(int code) {
    if (code == KEY_ON && flag_test(state_, FLAG_SHIFT) && pressed_.load() == 0) {
        flag_clear(state_, FLAG_SHIFT);
        window_.closeWindow();
        return;
    }
    test_.echoKey(static_cast<std::uint8_t>(code & 0xFF));
    // Codes above 200 are only echoed, as their low byte: 300 goes out as 44.
    if (code > 200) return;
    window_.stopBlinkAndScrollTimers();
    // The mask is set before the code is queued, so the thread finds the key held when it takes
    // the code; the signal comes last, when there is something to take.
    pressed_.press(code);
    queue_.push(code);
    wake_.signal();
}

void Emulator::queueKey(int code) {
    queue_.push(code);
    wake_.signal();
}

void Emulator::blinkTick() {
    thread_.post([this](CalcState&) { host_.swapLcdImages(); });
}

void Emulator::scrollTick() {
    thread_.post([this](CalcState& state) {
        if (scroll_step(state)) window_.restartScrollTimer(100);
    });
}

void Emulator::refreshDisplay() {
    thread_.post([](CalcState& state) { display_refresh(state, true); });
}

void Emulator::reset() {
    thread_.runExclusive([this](CalcState& state) {
        state_full_reset(state, false);
        display_refresh(state, true);
        thread_.noteChange();
    });
}

CalcState Emulator::snapshot() {
    CalcState copy{};
    thread_.runExclusive([&copy](CalcState& state) { copy = state; });
    return copy;
}

// On a timeout the command never runs, so copy stays untouched and the captured reference is not
// used later.
bool Emulator::snapshotFor(CalcState& copy, std::chrono::milliseconds timeout) {
    return thread_.runExclusiveFor([&copy](CalcState& state) { copy = state; }, timeout);
}

bool Emulator::stopAndSnapshot(CalcState& copy, std::chrono::milliseconds timeout) {
    host_.requestStop(true);
    const bool taken = snapshotFor(copy, timeout);
    // Withdrawn after a timeout too, so that no stop request lingers.
    host_.requestStop(false);
    return taken;
}

StateWriteResult Emulator::saveState(const std::filesystem::path& stateFile, std::chrono::milliseconds timeout) {
    CalcState copy{};
    if (!snapshotFor(copy, timeout)) {
        StateWriteResult result;
        result.error = StateWriteError::Busy;
        return result;
    }
    // Only the copy is written, on the calling thread, so the calculator can go on during the file
    // access.
    return writeStateFile(stateFile, copy);
}
