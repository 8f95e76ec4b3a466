#include "shell/state_file_claim.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* CLI_PROGRAM = "zentra-cli";

}  // namespace

fs::path stateLockFile(const fs::path& stateFile) {
    fs::path lock = stateFile;
    lock += ".lock";
    return lock;
}

std::string describeLockHolder(const std::optional<LockHolder>& holder) {
    if (!holder) return "a running calculator window";
    const std::string process = " (process " + std::to_string(holder->pid) + ")";
    if (holder->program == CLI_PROGRAM) return std::string("another ") + CLI_PROGRAM + process;
    return "a running calculator window" + process;
}

#ifndef _WIN32

namespace {

// Reads at most size - 1 bytes from the start of fd.
std::string readText(int fd, std::size_t size) {
    std::string text(size, '\0');
    const ssize_t n = ::pread(fd, text.data(), size - 1, 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::optional<LockHolder> holderIn(const std::string& text) {
    const std::size_t first = text.find('\n');
    if (first == std::string::npos || first == 0 || first > 10) return std::nullopt;
    for (std::size_t i = 0; i < first; ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    LockHolder holder;
    holder.pid = std::strtol(text.substr(0, first).c_str(), nullptr, 10);
    const std::size_t second = text.find('\n', first + 1);
    holder.program = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (holder.pid <= 0) return std::nullopt;
    return holder;
}

// The lock file names its holder as QLockFile does (process id, program
// name, host name, one per line), so that a window finding it while this
// program runs sees a live owner.
void writeOwner(int fd) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string owner = std::to_string(::getpid()) + "\n" + CLI_PROGRAM + "\n" + host + "\n";
    // A lock whose text could not be written is still a lock: flock, not
    // the text, keeps it.
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, owner.data(), owner.size(), 0);
}

// Whether fd is the file at path now (not one removed or replaced since).
bool stillAt(int fd, const fs::path& path) {
    struct stat open_info {
    }, path_info{};
    return ::fstat(fd, &open_info) == 0 && ::lstat(path.c_str(), &path_info) == 0 &&
           open_info.st_dev == path_info.st_dev && open_info.st_ino == path_info.st_ino;
}

int openLock(const fs::path& path, bool create) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | flags | (create ? O_CREAT : 0), 0644);
    // Another user's lock file in a shared folder: locked all the same.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags);
    return fd;
}

}  // namespace

std::optional<LockHolder> readLockHolder(const fs::path& lockFile) {
    const int fd = openLock(lockFile, false);
    if (fd < 0) return std::nullopt;
    const std::optional<LockHolder> holder = holderIn(readText(fd, 512));
    ::close(fd);
    return holder;
}

bool lockFileAbandoned(const fs::path& lockFile) {
    const int fd = openLock(lockFile, false);
    if (fd < 0) return false;
    const auto unheld = [&] {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return false;
        ::flock(fd, LOCK_UN);
        return stillAt(fd, lockFile);
    };
    bool abandoned = unheld();
    if (abandoned) {
        // A lock file just made is flock()ed a moment later: look again.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        abandoned = unheld();
    }
    ::close(fd);
    return abandoned;
}

StateFileClaim::StateFileClaim(const fs::path& stateFile) : lockFile_(stateLockFile(stateFile)) {
    // Each round either locks the file at the path, finds it held, or finds
    // that the file it locked was removed meanwhile by its holder (then the
    // next round locks the one there now, or makes it).
    constexpr int ROUNDS = 1000;
    for (int round = 0; round < ROUNDS; ++round) {
        const int fd = openLock(lockFile_, true);
        if (fd < 0) return;  // Unlockable
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                outcome_ = Outcome::Held;
                // A holder writes its name just after it locked: give it a
                // moment.
                holder_ = holderIn(readText(fd, 512));
                for (int i = 0; i < 20 && !holder_; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    holder_ = holderIn(readText(fd, 512));
                }
            }
            ::close(fd);
            return;
        }
        if (!stillAt(fd, lockFile_)) {
            ::close(fd);
            continue;
        }
        writeOwner(fd);
        fd_ = fd;
        outcome_ = Outcome::Claimed;
        return;
    }
}

// Removed while still held, so that nobody locks a file that is gone; see
// the header.
StateFileClaim::~StateFileClaim() {
    if (fd_ < 0) return;
    if (stillAt(fd_, lockFile_)) ::unlink(lockFile_.c_str());
    ::close(fd_);
}

#else

std::optional<LockHolder> readLockHolder(const fs::path&) { return std::nullopt; }
bool lockFileAbandoned(const fs::path&) { return false; }
StateFileClaim::StateFileClaim(const fs::path& stateFile) : lockFile_(stateLockFile(stateFile)) {}
StateFileClaim::~StateFileClaim() = default;

#endif
