#pragma once
// The calculator thread's alarm clock: an auto-reset event. A signal given
// while nobody waits stays set, so the next wait returns at once; one wait
// consumes any number of earlier signals. Whoever signals first makes its
// data visible (queue slot, test bytes, command), so no wake-up is lost.
#include <chrono>
#include <condition_variable>
#include <mutex>

class WakeEvent {
public:
    void signal();
    void wait();
    // false when the time ran out without a signal.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};
