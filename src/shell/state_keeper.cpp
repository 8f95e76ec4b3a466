/*
 * Saves the calculator state to a file on a background thread some time after it changed, and once
 * more at the end. A change notice sets times under mutex_ and wakes the worker, which waits out
 * the delay and then saves. The worker, saveNow and finish all go through saveIfChanged, where
 * write_mutex_ guards the file and the copy last written. finish stops the worker before its own
 * save and keeps the result, which later calls of saveNow and finish return.
 */
#include "shell/state_keeper.h"

#include <cstring>

#include "shell/emulator.h"

using Clock = std::chrono::steady_clock;

StateKeeper::StateKeeper(Emulator& emulator, std::filesystem::path file, Timing timing, StateFileOps* ops)
    : emulator_(emulator), file_(std::move(file)), timing_(timing), ops_(ops ? *ops : default_ops_) {}

StateKeeper::~StateKeeper() {
    emulator_.setChangeListener(nullptr);
    stopWorker();
}

void StateKeeper::setListener(Listener listener) { listener_ = std::move(listener); }

void StateKeeper::start() {
    if (file_.empty() || worker_.joinable()) return;
    worker_ = std::thread([this] { run(); });
    emulator_.setChangeListener([this] { noteChange(); });
}

void StateKeeper::noteChange() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        last_change_ = Clock::now();
        // Marks the start of a burst; later changes in it move last_change_ alone, so maxDelay
        // counts from here.
        if (!pending_) first_change_ = last_change_;
        pending_ = true;
    }
    wake_.notify_one();
}

void StateKeeper::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Idle: no timeout, so an idle calculator costs no processor time.
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_) return;
        // With idle 2 s, maxDelay 10 s and a change each second from 0 s on, the change at 9 s
        // asks for 11 s, but the cap gives 10 s. minInterval comes last and can push the write
        // beyond that cap.
        const auto quiet = std::min(last_change_ + timing_.idle, first_change_ + timing_.maxDelay);
        const auto due = std::max(quiet, last_write_ + timing_.minInterval);
        if (Clock::now() < due) {
            // A later change moves the time on; the loop looks again.
            wake_.wait_until(lock, due, [this] { return stop_; });
            continue;
        }
        // Cleared before the snapshot, so a change that arrives during the save sets it again and
        // gets a round of its own.
        pending_ = false;
        // noteChange takes this mutex too; holding it through the snapshot and the file write
        // would block whoever reports a change.
        lock.unlock();
        bool wrote = false;
        bool busy = false;
        const StateWriteResult result = saveIfChanged(timing_.snapshotWait, wrote, busy);
        // A calculator busy computing is asked again after its next change
        // (the end of the computation is one).
        const bool attempted = !busy && (wrote || result.error);
        if (attempted && listener_) listener_(result);
        lock.lock();
        if (attempted) last_write_ = Clock::now();
    }
}

StateWriteResult StateKeeper::saveIfChanged(std::chrono::milliseconds timeout, bool& wrote, bool& busy,
                                            bool stopProgram) {
    wrote = busy = false;
    StateWriteResult result;
    result.file = file_;
    if (file_.empty()) return result;
    CalcState copy{};
    const bool taken = stopProgram ? emulator_.stopAndSnapshot(copy, timeout) : emulator_.snapshotFor(copy, timeout);
    if (!taken) {
        busy = true;
        result.error = StateWriteError::Busy;
        return result;
    }
    std::lock_guard<std::mutex> lock(write_mutex_);
    // last_written_ moves on after a successful write alone, so a failed state still differs here
    // and is tried again.
    if (last_written_ && std::memcmp(&*last_written_, &copy, sizeof copy) == 0) return result;
    result = writeStateFile(file_, copy, ops_);
    if (result) {
        last_written_ = copy;
        writes_.fetch_add(1, std::memory_order_relaxed);
        wrote = true;
    }
    return result;
}

StateWriteResult StateKeeper::saveNow(std::chrono::milliseconds timeout) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_) return final_result_;
    }
    bool wrote = false;
    bool busy = false;
    return saveIfChanged(timeout, wrote, busy);
}

void StateKeeper::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // The listener runs on the worker; if it ends up here, joining would make the thread wait for
    // itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

StateWriteResult StateKeeper::finish(std::chrono::milliseconds timeout) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_) return final_result_;
    }
    stopWorker();
    bool wrote = false;
    bool busy = false;
    const StateWriteResult result = saveIfChanged(timeout, wrote, busy, true);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    final_result_ = result;
    return result;
}
