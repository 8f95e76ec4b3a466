#include "state_file_lock.h"

#include <QString>
#include <system_error>

#include "shell/state_file.h"
#include "shell/state_file_claim.h"

namespace {

constexpr int MAX_WINDOWS = 100;

std::unique_ptr<QLockFile> makeLock(const std::filesystem::path& file) {
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(stateLockFile(file).string()));
    // Only a dead owner makes a lock stale, never its age: a window may run
    // for days.
    lock->setStaleLockTime(0);
    return lock;
}

// Takes the lock, or takes over one that nobody holds (QLockFile itself
// takes over only a lock whose text names a dead process).
bool take(QLockFile& lock, const std::filesystem::path& file) {
    if (lock.tryLock(0)) return true;
    if (lock.error() != QLockFile::LockFailedError) return false;
    return lockFileAbandoned(stateLockFile(file)) && lock.removeStaleLockFile() && lock.tryLock(0);
}

}  // namespace

ClaimedStateFile claimStateFile(const std::filesystem::path& first) {
    ClaimedStateFile claimed;
    if (first.empty()) return claimed;
    std::error_code ec;
    std::filesystem::create_directories(first.parent_path(), ec);
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        const std::filesystem::path file = numberedStateFile(first, n);
        auto lock = makeLock(file);
        if (take(*lock, file)) {
            claimed.path = file;
            claimed.lock = std::move(lock);
            claimed.number = n;
            return claimed;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            claimed.path = first;  // no lock can be made here
            claimed.number = 0;
            claimed.passedOver.clear();
            return claimed;
        }
        if (n == 0) {
            claimed.passedOver =
                first.filename().string() + " is in use by " + describeLockHolder(readLockHolder(stateLockFile(first)));
        }
    }
    return claimed;
}
