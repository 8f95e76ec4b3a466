#pragma once
// Keeps the state file up to date while the emulator runs, so that a crash, a
// kill or a power cut loses at most the last seconds: once the calculator has
// been idle for a while after a change (or a change has waited the longest
// delay while keys kept coming), a thread of its own saves the record (never
// more often than once per interval), and the end of the program saves it a
// last time. Saves never overlap, a record identical to the one last
// written is not written again, and nothing is written when the start-up had
// to leave the file alone.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/calc_state.h"
#include "shell/state_file.h"

class Emulator;

class StateKeeper {
public:
    struct Timing {
        std::chrono::milliseconds idle{2000};  // quiet time after a change before saving
        std::chrono::milliseconds minInterval{1000};  // between two background saves
        std::chrono::milliseconds maxDelay{10000};  // a change waits no longer, however busy the keys
        std::chrono::milliseconds snapshotWait{250};  // a busy calculator is asked again later
    };
    // After each background save that wrote or failed; on the saving thread.
    using Listener = std::function<void(const StateWriteResult&)>;

    // file empty: nothing is ever written. ops: the file operations (tests).
    StateKeeper(Emulator& emulator, std::filesystem::path file, Timing timing, StateFileOps* ops = nullptr);
    StateKeeper(Emulator& emulator, std::filesystem::path file) : StateKeeper(emulator, std::move(file), Timing{}) {}
    ~StateKeeper();  // finish() without the save
    StateKeeper(const StateKeeper&) = delete;
    StateKeeper& operator=(const StateKeeper&) = delete;

    void setListener(Listener listener);  // before start()
    // Listens to the emulator's changes and starts the background saves.
    void start();

    // Any thread: the record changed; a background save follows once idle.
    void noteChange();
    // Any thread but the calculator's: writes the record now if it differs
    // from what was last written (a save requested by the session). Waits for
    // a background save in progress.
    StateWriteResult saveNow(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Ends the background saves (waiting for one in progress) and then saves
    // as saveNow does, after stopping a program that still runs as ON stops
    // it; later changes are not saved. Further calls return the first one's
    // result.
    StateWriteResult finish(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    const std::filesystem::path& file() const { return file_; }
    std::uint64_t writes() const { return writes_.load(std::memory_order_relaxed); }

private:
    void run();
    void stopWorker();
    // Writes when the record differs from the last one written; result
    // empty (success) when there was nothing to write. busy: the record could
    // not be taken in time.
    StateWriteResult saveIfChanged(std::chrono::milliseconds timeout, bool& wrote, bool& busy,
                                   bool stopProgram = false);

    Emulator& emulator_;
    const std::filesystem::path file_;
    const Timing timing_;
    StateFileOps default_ops_;
    StateFileOps& ops_;
    Listener listener_;

    std::mutex mutex_;  // the fields below
    std::condition_variable wake_;
    bool pending_ = false;
    bool stop_ = false;
    bool finished_ = false;
    StateWriteResult final_result_;
    std::chrono::steady_clock::time_point first_change_{};  // the oldest change not yet saved
    std::chrono::steady_clock::time_point last_change_{};
    std::chrono::steady_clock::time_point last_write_{};
    std::thread worker_;

    std::mutex write_mutex_;  // one save at a time; guards last_written_
    std::optional<CalcState> last_written_;
    std::atomic<std::uint64_t> writes_{0};
};
