#pragma once
// The lock beside a state file, "<file>.lock", that keeps two programs from
// writing one calculator memory at once. A running window holds it for as
// long as it runs (the Qt program's QLockFile: the file names its owner and
// is flock()ed while held). A program without a window (zentra-cli) takes the
// same lock for its short run, so it never overwrites a memory a window
// shows, two of them never interleave their reads and writes of one memory,
// and a window started meanwhile takes the next numbered file.
//
// Whoever holds the lock holds the flock() of the file that is at the lock's
// path. A holder that is done removes that file while still holding it, so
// a program that was waiting on it, or opened it just before, finds after
// locking that the path no longer leads to the file it locked, and starts
// again. A lock file that nobody flock()s is no lock: it was left by a
// program that ended without removing it (a crash, a kill, a power cut right
// after it was made, which leaves it empty).
#include <filesystem>
#include <optional>
#include <string>

std::filesystem::path stateLockFile(const std::filesystem::path& stateFile);

// Who a lock file names as its holder (process id and program, one per line,
// as QLockFile writes them); nothing when it names none.
struct LockHolder {
    long pid = 0;
    std::string program;  // "zentra-cli", or the window's application name
};
std::optional<LockHolder> readLockHolder(const std::filesystem::path& lockFile);
// "another zentra-cli (process 12)", "a running calculator window (process 9)";
// without a holder, "a running calculator window".
std::string describeLockHolder(const std::optional<LockHolder>& holder);

// Whether the lock file at lockFile is left over: a regular file that nobody
// flock()s, still so a moment later (a lock being made is flock()ed at once).
// False when it is held, missing, or cannot be opened.
bool lockFileAbandoned(const std::filesystem::path& lockFile);

class StateFileClaim {
public:
    enum class Outcome {
        Claimed,  // held until this object ends
        Held,  // a running program holds the lock (holder() says which): leave the file alone
        Unlockable,  // no lock can be made here (read-only folder, ...): unlocked
    };

    explicit StateFileClaim(const std::filesystem::path& stateFile);
    ~StateFileClaim();
    StateFileClaim(const StateFileClaim&) = delete;
    StateFileClaim& operator=(const StateFileClaim&) = delete;

    Outcome outcome() const { return outcome_; }
    // Held: the holder as the lock file names it.
    const std::optional<LockHolder>& holder() const { return holder_; }

private:
    Outcome outcome_ = Outcome::Unlockable;
    int fd_ = -1;  // the flock()ed lock file while Claimed; removed when released
    std::filesystem::path lockFile_;
    std::optional<LockHolder> holder_;
};
