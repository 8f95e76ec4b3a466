#pragma once
// The calculator thread: it alone runs the core. It sleeps on the WakeEvent,
// drains the KeyQueue into key_press, polls the test interface (answering in
// bursts while a client talks) and refreshes the display when idle.
//
// Window-thread commands that act on CalcState as a whole (Reset, the start
// of a paste, taking the state for the state file, a scroll step) are handed
// to this thread and run between keys, never inside one: the core owns the
// record without a lock, and a command never sees it half-changed. Keys the
// window pressed before handing over a command are handled before it, except
// during a test burst, when keys wait and commands are served at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "shell/key_queue.h"
#include "shell/wake_event.h"
#include "shell/window_services.h"

using CalcCommand = std::function<void(CalcState&)>;

class CalcThread {
public:
    // How long the test client may stay silent before a burst ends.
    static constexpr std::chrono::milliseconds TEST_IDLE_WINDOW{125};

    CalcThread(CalcState& state, KeyQueue& queue, WakeEvent& wake, TestLink& test);
    ~CalcThread();  // stop()
    CalcThread(const CalcThread&) = delete;
    CalcThread& operator=(const CalcThread&) = delete;

    // The host the core on this thread talks to, bound as the thread starts;
    // set before start().
    void setHost(CoreHost* host) { host_ = host; }
    void start();
    // Asks the loop to end and joins it. A key being handled is finished
    // first; commands still waiting run before the thread ends.
    void stop();
    bool isRunning() const;
    bool stopRequested() const { return stop_.load(std::memory_order_acquire); }

    // Runs command on the calculator thread between two keys and waits until
    // it is done. Runs it at once when called on the calculator thread itself
    // or while the thread is not running.
    void runExclusive(const CalcCommand& command);
    // As runExclusive, but gives up when the command has not started within
    // timeout; false then, and the command never runs.
    bool runExclusiveFor(const CalcCommand& command, std::chrono::milliseconds timeout);
    // Queues command to run between two keys and returns at once.
    void post(CalcCommand command);

    // True exactly while the thread blocks on the WakeEvent.
    bool calcThreadWaiting() const { return waiting_.load(std::memory_order_acquire); }
    // top_scroll as of the last time the thread finished handling something;
    // the window reads this instead of the record.
    std::uint16_t topScroll() const { return top_scroll_.load(std::memory_order_acquire); }

    // On the calculator thread (the host's waitKey): block until woken,
    // serving commands meanwhile.
    void idleWait();

    // Called on the calculator thread after keys or test commands were handled
    // (they may have changed the record). Set before start().
    void setChangeHook(std::function<void()> hook) { change_hook_ = std::move(hook); }
    // On the calculator thread: the record may have changed.
    void noteChange() {
        if (change_hook_) change_hook_();
    }

private:
    CoreHost* host_ = nullptr;
    struct Task;
    void loop();
    enum class KeysFirst {
        Handle,  // the loop: queued keys go to the core before each command
        Yield,  // inside the core's wait for a key: stop when a key is there
        Ignore,  // a test burst (keys wait) or the thread has ended
    };
    bool serveCommands(KeysFirst keys);  // true when something ran
    void drainKeys();
    void publish();
    void runHere(const CalcCommand& command);
    std::shared_ptr<Task> enqueue(CalcCommand command);

    CalcState& state_;
    KeyQueue& queue_;
    WakeEvent& wake_;
    TestLink& test_;

    std::thread thread_;
    std::atomic<std::thread::id> thread_id_{};
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> waiting_{false};
    std::atomic<std::uint16_t> top_scroll_{TOP_SCROLL_NONE};
    std::function<void()> change_hook_;

    std::mutex tasks_mutex_;
    std::condition_variable task_done_;
    std::deque<std::shared_ptr<Task>> tasks_;
};
