/*
 * Ties a window to one state file: start() claims the file and loads the emulator from it, a
 * StateKeeper then saves in the background, and finish(), switchTo() or the exit handler asks it
 * for the last save. Results of background saves arrive on the saving thread and are posted to the
 * window's thread before a widget is touched. finished_ and g_live keep finish() and the exit
 * handler from both doing the last save. Until start() has made a keeper, finish() and saveNow()
 * return at once.
 */
#include "state_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "end_signals.h"
#include "main_thread_calls.h"
#include "shell/emulator.h"

namespace {

// The guard an exit() from inside Qt saves through; one window at a time.
StateGuard* g_live = nullptr;

QString failureText(const StateWriteResult& result, const std::filesystem::path& file) {
    return QString("The calculator's memory could not be saved: %1.")
        .arg(QString::fromStdString(result.describe(file)));
}

}  // namespace

StateGuard::StateGuard(Emulator& emulator, QWidget* window, StateKeeper::Timing timing)
    : QObject(window), emulator_(emulator), window_(window), timing_(timing) {
    connect(&EndSignals::instance(), &EndSignals::received, this, [this] { emit endRequested(); });
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, &StateGuard::commitData);
#endif
    // A local static is initialised once per process, so further guards do not register the
    // handler again. atexit() takes a plain function without arguments, which is why the handler
    // finds its guard through g_live.
    static const bool registered = [] {
        ignoreFileSizeSignal();
        return std::atexit(&StateGuard::saveAtExit) == 0;
    }();
    (void)registered;
}

StateGuard::~StateGuard() {
    // Cleared only when it is this guard, as a later one may have taken the place.
    if (g_live == this) g_live = nullptr;
    keeper_.reset();  // ends the background saves before the emulator goes
}

StateFileReport StateGuard::start(const std::filesystem::path& first) {
    ClaimedStateFile claimed = claimStateFile(first);
    file_ = claimed.path;
    lock_ = std::move(claimed.lock);
    number_ = claimed.number;
    const StateFileReport report = emulator_.startUp(file_);
    std::string notice = stateFileNotice(report, file_);
    if (!claimed.passedOver.empty() && !file_.empty()) {
        const std::string other = "The calculator's memory " + claimed.passedOver +
                                  ", so this window keeps its memory in " + file_.string() + ".";
        notice = notice.empty() ? other : other + "\n\n" + notice;
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "zentra: %s\n", notice.c_str());
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(notice),
                        QMessageBox::Ok, window_);
        box.exec();
    }
    // When the report forbids writing, the keeper gets an empty path and leaves the file alone,
    // while file_ still names it.
    startKeeper(report.mayWrite() ? file_ : std::filesystem::path());
    return report;
}

void StateGuard::startKeeper(const std::filesystem::path& file) {
    keeper_ = std::make_unique<StateKeeper>(emulator_, file, timing_);
    keeper_->setListener([this](const StateWriteResult& result) {
        // On the saving thread: the window hears of it in its own.
        const bool ok = static_cast<bool>(result);
        // The text is made here and captured by value, because result is a reference that may be
        // gone when the posted call runs.
        const QString text = ok ? QString() : failureText(result, file_);
        postToMainThread(this, [this, ok, text] { backgroundSaveDone(ok, text); });
    });
    keeper_->start();
    g_live = this;
}

void StateGuard::backgroundSaveDone(bool ok, const QString& text) {
    if (ok) {
        if (failureBox_) failureBox_->close();
        return;
    }
    std::fprintf(stderr, "zentra: %s\n", text.toLocal8Bit().constData());
    // The box deletes itself when closed and failureBox_ is a QPointer, so it is null again once
    // the user or a good save has closed it; the next failure then opens a new box.
    if (failureBox_) return;  // said once until a save works again
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(),
                                text + "\nThe calculator tries again after the next change.", QMessageBox::Ok, window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    failureBox_ = box;
    box->open();  // does not stop the calculator
}

void StateGuard::finish(bool interactive) {
    if (finished_ || !keeper_) return;
    // Set before the save and the message box: box.exec() runs an event loop, and a second request
    // to end arriving there must return at the first line.
    finished_ = true;
    const StateWriteResult result = keeper_->finish();
    lock_.reset();  // released: the next window may take the file
    if (g_live == this) g_live = nullptr;
    if (result) return;
    memoryLost_ = true;
    const QString text = failureText(result, file_);
    std::fprintf(stderr, "zentra: %s\n", text.toLocal8Bit().constData());
    if (interactive) {
        if (failureBox_) failureBox_->close();
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok, window_);
        box.exec();
    }
}

StateWriteResult StateGuard::switchTo(const std::filesystem::path& file, std::unique_ptr<QLockFile> lock) {
    StateWriteResult old;
    // The last save has to come before lock_ is replaced below, since that assignment releases the
    // old file's lock.
    if (keeper_) old = keeper_->finish();
    file_ = file;
    lock_ = std::move(lock);
    // Saves work again under the new keeper, even when finish() had already run.
    finished_ = false;
    startKeeper(file_);
    return old;
}

StateWriteResult StateGuard::saveNow() {
    if (finished_ || !keeper_) return {};
    return keeper_->saveNow();
}

void StateGuard::saveForSession() {
    const StateWriteResult result = saveNow();
    if (!result) std::fprintf(stderr, "zentra: %s\n", failureText(result, file_).toLocal8Bit().constData());
}

void StateGuard::commitData(QSessionManager&) { saveForSession(); }

void StateGuard::saveAtExit() {
    // exit() with the window still up: the X server went away, or a library
    // gave up. The calculator thread still runs; take the record and write it.
    if (g_live == nullptr || g_live->finished_ || !g_live->keeper_) return;
    StateGuard* guard = g_live;
    // Both marks are set before the save, so a later finish() or destructor finds its part already
    // done.
    g_live = nullptr;
    guard->finished_ = true;
    const StateWriteResult result = guard->keeper_->finish(std::chrono::seconds(2));
    if (!result) std::fprintf(stderr, "zentra: %s\n", failureText(result, guard->file_).toLocal8Bit().constData());
}
