#pragma once
// Calls handed from another thread (the calculator thread, the saving
// thread) to the window thread. The call and what it captures pass through
// a queue under a std::mutex, so that the hand-over is one that every
// checker of threads sees; Qt's event queue only carries a wake-up with no
// data. A call whose context object is gone by the time the window thread
// runs it is dropped, as a queued call to a deleted receiver is.
#include <QObject>
#include <QPointer>
#include <functional>
#include <mutex>
#include <vector>

class MainThreadCalls : public QObject {
    Q_OBJECT
public:
    // The one queue of the process, owned by the application's thread.
    // Created on the first use, once the application object exists.
    static MainThreadCalls& instance();

    // From any thread: runs `call` on the application's thread unless
    // `context` has been deleted by then. Calls run in the order posted.
    void post(QObject* context, std::function<void()> call);

private:
    MainThreadCalls() = default;
    Q_INVOKABLE void runPending();

    struct Pending {
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::mutex mutex_;
    std::vector<Pending> pending_;
    bool wakePosted_ = false;
};

// The usual form: postToMainThread(this, [this] { ... }).
inline void postToMainThread(QObject* context, std::function<void()> call) {
    MainThreadCalls::instance().post(context, std::move(call));
}
