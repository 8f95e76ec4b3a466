#pragma once
// The lock beside a state file, "<file>.lock", that keeps two programs from
// writing one calculator memory at once. A running window holds it for as
// long as it runs (the Qt program's QLockFile: the file names its owner and
// is flock()ed while held). A program without a window (zentra-cli) takes the
// same lock for its short run, so it never overwrites a memory a window
// shows, and a window started meanwhile takes the next numbered file.
#include <filesystem>

std::filesystem::path stateLockFile(const std::filesystem::path& stateFile);

class StateFileClaim {
public:
    enum class Outcome {
        Claimed,  // held until this object ends
        HeldByWindow,  // a running program holds the lock: leave the file alone
        Unlockable,  // no lock can be made here (read-only folder, ...): unlocked
    };

    explicit StateFileClaim(const std::filesystem::path& stateFile);
    ~StateFileClaim();
    StateFileClaim(const StateFileClaim&) = delete;
    StateFileClaim& operator=(const StateFileClaim&) = delete;

    Outcome outcome() const { return outcome_; }

private:
    Outcome outcome_ = Outcome::Unlockable;
    int fd_ = -1;  // the flock()ed lock file while Claimed; removed when released
    std::filesystem::path lockFile_;
};
