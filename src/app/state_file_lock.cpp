#include "state_file_lock.h"

#include <QString>
#include <system_error>

#include "shell/state_file.h"
#include "shell/state_file_claim.h"

namespace {

constexpr int kMaxWindows = 100;

}  // namespace

ClaimedStateFile claimStateFile(const std::filesystem::path& first) {
    ClaimedStateFile claimed;
    if (first.empty()) return claimed;
    std::error_code ec;
    std::filesystem::create_directories(first.parent_path(), ec);
    for (int n = 0; n < kMaxWindows; ++n) {
        const std::filesystem::path file = numberedStateFile(first, n);
        auto lock = std::make_unique<QLockFile>(QString::fromStdString(stateLockFile(file).string()));
        // Only a dead owner makes a lock stale, never its age: a window may
        // run for days.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            claimed.path = file;
            claimed.lock = std::move(lock);
            claimed.number = n;
            return claimed;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            claimed.path = first;  // no lock can be made here
            return claimed;
        }
    }
    return claimed;
}
