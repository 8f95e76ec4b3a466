#include "shell/calc_thread.h"

#include "core/display.h"
#include "core/key_dispatch.h"

namespace {
enum class TaskStage { Waiting, Running, Done, Cancelled };
}

struct CalcThread::Task {
    CalcCommand command;
    TaskStage stage = TaskStage::Waiting;
};

CalcThread::CalcThread(CalcState& state, KeyQueue& queue, WakeEvent& wake, TestLink& test)
    : state_(state), queue_(queue), wake_(wake), test_(test) {}

CalcThread::~CalcThread() { stop(); }

void CalcThread::start() {
    if (running_.load(std::memory_order_acquire)) return;
    stop_.store(false, std::memory_order_release);
    publish();
    running_.store(true, std::memory_order_release);
    thread_ = std::thread([this] {
        core_bind_host(host_);
        thread_id_.store(std::this_thread::get_id(), std::memory_order_release);
        loop();
    });
}

void CalcThread::stop() {
    if (!thread_.joinable()) return;
    stop_.store(true, std::memory_order_release);
    wake_.signal();
    thread_.join();
    thread_id_.store(std::thread::id{}, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(tasks_mutex_);
        running_.store(false, std::memory_order_release);
    }
    // Whatever was handed over while the thread ended still runs, here.
    serveCommands(KeysFirst::Ignore);
}

bool CalcThread::isRunning() const { return running_.load(std::memory_order_acquire); }

std::shared_ptr<CalcThread::Task> CalcThread::enqueue(CalcCommand command) {
    auto task = std::make_shared<Task>();
    task->command = std::move(command);
    {
        std::lock_guard<std::mutex> lock(tasks_mutex_);
        // Once the thread is gone nobody would run it: the caller does.
        if (!running_.load(std::memory_order_acquire)) return nullptr;
        tasks_.push_back(task);
    }
    wake_.signal();
    return task;
}

void CalcThread::runHere(const CalcCommand& command) {
    command(state_);
    publish();
}

void CalcThread::runExclusive(const CalcCommand& command) {
    runExclusiveFor(command, std::chrono::milliseconds::max());
}

bool CalcThread::runExclusiveFor(const CalcCommand& command, std::chrono::milliseconds timeout) {
    if (thread_id_.load(std::memory_order_acquire) == std::this_thread::get_id()) {
        runHere(command);
        return true;
    }
    auto task = enqueue(command);
    if (!task) {
        runHere(command);
        return true;
    }
    std::unique_lock<std::mutex> lock(tasks_mutex_);
    const auto started = [&] { return task->stage != TaskStage::Waiting; };
    if (timeout == std::chrono::milliseconds::max()) {
        task_done_.wait(lock, started);
    } else if (!task_done_.wait_for(lock, timeout, started)) {
        task->stage = TaskStage::Cancelled;  // never runs now
        return false;
    }
    // A command that has started is always waited for to the end.
    task_done_.wait(lock, [&] { return task->stage == TaskStage::Done; });
    return true;
}

void CalcThread::post(CalcCommand command) {
    if (thread_id_.load(std::memory_order_acquire) == std::this_thread::get_id() || !enqueue(command)) {
        runHere(command);
    }
}

bool CalcThread::serveCommands(KeysFirst keys) {
    bool ran = false;
    for (;;) {
        // Keys pressed before a command was handed over are handled before it.
        if (keys == KeysFirst::Handle) drainKeys();
        if (keys == KeysFirst::Yield && !queue_.isEmpty()) break;
        std::shared_ptr<Task> task;
        {
            std::lock_guard<std::mutex> lock(tasks_mutex_);
            while (!tasks_.empty() && !task) {
                task = tasks_.front();
                tasks_.pop_front();
                if (task->stage == TaskStage::Cancelled) task.reset();
            }
            if (!task) break;
            task->stage = TaskStage::Running;
        }
        task_done_.notify_all();
        task->command(state_);
        publish();
        {
            std::lock_guard<std::mutex> lock(tasks_mutex_);
            task->stage = TaskStage::Done;
        }
        task_done_.notify_all();
        ran = true;
    }
    return ran;
}

void CalcThread::publish() { top_scroll_.store(state_.top_scroll, std::memory_order_release); }

void CalcThread::idleWait() {
    // Inside the core (waiting for a key): commands run, a key ends the wait.
    serveCommands(KeysFirst::Yield);
    if (!queue_.isEmpty() || stopRequested()) return;
    waiting_.store(true, std::memory_order_release);
    wake_.wait();
    waiting_.store(false, std::memory_order_release);
    serveCommands(KeysFirst::Yield);
}

void CalcThread::drainKeys() {
    bool handled = false;
    for (int code = queue_.pop(); code >= 0; code = queue_.pop()) {
        if (flag_test(state_, FLAG_REMOTE_KEY)) flag_clear(state_, FLAG_REMOTE_KEY);
        key_press(state_, code);
        handled = true;
    }
    if (handled) noteChange();
}

void CalcThread::loop() {
    while (!stopRequested()) {
        waiting_.store(true, std::memory_order_release);
        wake_.wait();
        waiting_.store(false, std::memory_order_release);
        if (stopRequested()) break;
        for (;;) {
            serveCommands(KeysFirst::Handle);  // drains the queue, then runs the commands
            if (!test_.pollTestCommand(state_)) {
                display_refresh(state_, false);
                publish();
                break;
            }
            // A test client talks: answer without sleeping until it has been
            // silent for a while; keys wait until then, window commands don't.
            auto last = std::chrono::steady_clock::now();
            while (!stopRequested()) {
                serveCommands(KeysFirst::Ignore);
                if (test_.pollTestCommand(state_)) {
                    last = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - last > TEST_IDLE_WINDOW) {
                    break;
                } else {
                    // Never sleeps, but lets the client's own thread run on a
                    // busy machine.
                    std::this_thread::yield();
                }
            }
            publish();
            noteChange();  // test commands may write the record
            if (stopRequested()) break;
        }
    }
    serveCommands(KeysFirst::Ignore);
}
