#include "shell/state_file_claim.h"

#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

fs::path stateLockFile(const fs::path& stateFile) {
    fs::path lock = stateFile;
    lock += ".lock";
    return lock;
}

#ifndef _WIN32

namespace {

// The lock file names its owner as QLockFile does (process id, program name,
// host name, one per line), so that a window finding it while this program
// runs sees a live owner and takes the next file, and after a crash of this
// program sees a dead one and takes it over.
void writeOwner(int fd) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string owner = std::to_string(getpid()) + "\nzentra-cli\n" + host + "\n";
    // A lock file whose text could not be written is still a lock: flock,
    // not the text, keeps it.
    [[maybe_unused]] const ssize_t written = write(fd, owner.data(), owner.size());
}

}  // namespace

StateFileClaim::StateFileClaim(const fs::path& stateFile) : lockFile_(stateLockFile(stateFile)) {
    fd_ = open(lockFile_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    const bool created = fd_ >= 0;
    if (!created && errno == EEXIST) {
        // Left by a program that ended without removing it, or held now: the
        // flock below tells which.
        fd_ = open(lockFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        outcome_ = errno == EWOULDBLOCK ? Outcome::HeldByWindow : Outcome::Unlockable;
        if (created) unlink(lockFile_.c_str());
        close(fd_);
        fd_ = -1;
        return;
    }
    if (created) writeOwner(fd_);
    outcome_ = Outcome::Claimed;
}

// A lock file found unheld was left by a program that ended without
// removing it; like one made here, it goes while still held.
StateFileClaim::~StateFileClaim() {
    if (fd_ < 0) return;
    unlink(lockFile_.c_str());
    close(fd_);
}

#else

StateFileClaim::StateFileClaim(const fs::path& stateFile) : lockFile_(stateLockFile(stateFile)) {}
StateFileClaim::~StateFileClaim() = default;

#endif
