#pragma once
// The calculator's memory while the window runs. It claims the window's own
// state file (state_file_lock.h), loads it, tells the user about a file that
// could not be used, saves in the background once the calculator has been
// idle after a change, and saves at every kind of end: the window closed,
// SIGTERM, SIGHUP or SIGINT (through EndSignals, outside the handler), the
// session manager's request, and an exit() from inside Qt (the X connection
// lost). A failed save is said: on standard error always, in a message box
// when someone is there to read it.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "shell/state_file.h"
#include "shell/state_keeper.h"
#include "state_file_lock.h"

class Emulator;
class QMessageBox;
class QSessionManager;
class QWidget;

class StateGuard : public QObject {
    Q_OBJECT
public:
    StateGuard(Emulator& emulator, QWidget* window, StateKeeper::Timing timing = {});
    ~StateGuard() override;

    // Start-up: claims the numbered file of first, starts the emulator from
    // it, shows the notice about a file that could not be used or was
    // repaired, and why another file than first is used (a message box), and
    // starts the background saves. first empty: no state file.
    StateFileReport start(const std::filesystem::path& first);
    // The last save; later changes are not saved and the file's lock is
    // released. A failure is said on standard error and, when interactive,
    // in a message box; memoryLost() is then true. Repeated calls do nothing.
    void finish(bool interactive);
    // A save now, the calculator going on (the session manager asks before
    // the session ends); a failure is said on standard error.
    void saveForSession();
    // A save now, when something changed since the last; its result.
    StateWriteResult saveNow();
    // From now on the memory lives in file (Open State, Save State As): the
    // last save goes to the old file, whose lock is released, and the
    // background saves go to file under its lock. The old file's save result.
    StateWriteResult switchTo(const std::filesystem::path& file, std::unique_ptr<QLockFile> lock);

    const std::filesystem::path& file() const { return file_; }
    // The number of the claimed state file (0: the first, ZentraState.bin).
    int number() const { return number_; }
    bool memoryLost() const { return memoryLost_; }
    StateKeeper* keeper() const { return keeper_.get(); }

signals:
    // SIGTERM, SIGHUP or SIGINT arrived: the window should save and end.
    void endRequested();

private:
    // Background saves to file (none when empty), said in this thread.
    void startKeeper(const std::filesystem::path& file);
    void backgroundSaveDone(bool ok, const QString& text);
    void commitData(QSessionManager& manager);
    static void saveAtExit();

    Emulator& emulator_;
    QWidget* window_;
    StateKeeper::Timing timing_;
    std::filesystem::path file_;
    int number_ = 0;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<StateKeeper> keeper_;
    QPointer<QMessageBox> failureBox_;
    bool finished_ = false;
    bool memoryLost_ = false;
};
