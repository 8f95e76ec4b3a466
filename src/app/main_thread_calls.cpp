#include "main_thread_calls.h"

#include <QCoreApplication>
#include <QThread>

MainThreadCalls& MainThreadCalls::instance() {
    // Never destroyed: a thread may still post while the program ends.
    static MainThreadCalls* calls = [] {
        auto* created = new MainThreadCalls;
        if (QCoreApplication* app = QCoreApplication::instance()) created->moveToThread(app->thread());
        return created;
    }();
    return *calls;
}

void MainThreadCalls::post(QObject* context, std::function<void()> call) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(Pending{QPointer<QObject>(context), std::move(call)});
        wake = !wakePosted_;
        wakePosted_ = true;
    }
    // The wake-up carries nothing: the named form lets Qt allocate and read
    // its own event.
    if (wake) QMetaObject::invokeMethod(this, "runPending", Qt::QueuedConnection);
}

void MainThreadCalls::runPending() {
    std::vector<Pending> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(pending_);
        wakePosted_ = false;
    }
    for (Pending& pending : calls) {
        if (pending.context) pending.call();
    }
}
