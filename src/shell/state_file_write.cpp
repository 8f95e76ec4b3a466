// Writing the state file: a synced temporary file renamed over the old one.
#include "shell/state_file.h"
#include "shell/state_file_links.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

int currentPid() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// "<name>.<pid>.tmp": the temporary file of a save by process pid.
fs::path temporaryFor(const fs::path& target, int pid) {
    fs::path temporary = target;
    temporary += "." + std::to_string(pid) + ".tmp";
    return temporary;
}

// The pid in a temporary file's name made by temporaryFor, or -1.
long temporaryPid(const std::string& name, const std::string& target_name) {
    const std::string prefix = target_name + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !startsWith(name, prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
}

bool processAlive(long pid) {
#ifdef _WIN32
    (void)pid;
    return true;  // only the age tells here
#else
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#endif
}

// A save never takes this long: a temporary file this old is left over even
// if a process of its number runs (the number was reused).
constexpr auto STALE_TEMPORARY_AGE = std::chrono::hours(1);

// Temporary files of saves whose process was killed or crashed.
void removeStaleTemporaries(const fs::path& target, StateFileOps& ops) {
    const std::string target_name = target.filename().string();
    const int own = currentPid();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = temporaryPid(it->path().filename().string(), target_name);
        if (pid < 0 || pid == own) continue;
        std::error_code time_ec;
        const auto written = it->last_write_time(time_ec);
        const bool old = !time_ec && fs::file_time_type::clock::now() - written > STALE_TEMPORARY_AGE;
        if (old || !processAlive(pid)) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) ops.remove(p);
}

#ifndef _WIN32
// Whether the file a link leads to may be replaced: a whole calculator record
// of the user's own. Anything else there (a user's notes, another user's
// file) is no memory to save over.
bool ownMemory(const fs::path& file, const struct stat& info) {
    if (info.st_uid != ::geteuid() || info.st_size != static_cast<off_t>(sizeof(CalcState))) return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint64_t marker = 0;
    const bool read = ::read(fd, &marker, sizeof marker) == static_cast<ssize_t>(sizeof marker);
    ::close(fd);
    return read && (marker == STATE_VALID_MARKER || marker == STATE_VALID_MARKER - 1);
}
#endif

}  // namespace

namespace {

class StateWriteCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "state file"; }
    std::string message(int code) const override {
        switch (static_cast<StateWriteError>(code)) {
            case StateWriteError::NoPath: return "no place for the state file is known";
            case StateWriteError::NotRegular: return "it is not a regular file, so it is left alone";
            case StateWriteError::TooManyLinks: return "too many levels of links";
            case StateWriteError::Busy: return "the calculator was still busy and could not be copied in time";
            case StateWriteError::LinkInSharedFolder:
                return "it is a link in a folder that other users can write to, so it is not followed";
            case StateWriteError::LinkOfAnotherUser:
                return "it is a link that another user made or keeps, so it is not followed";
            case StateWriteError::NotOwnMemory:
                return "it is a link to a file that is not a calculator memory of your own, which is left alone";
        }
        return "unknown error";
    }
};

}  // namespace

const std::error_category& stateWriteCategory() {
    static const StateWriteCategory category;
    return category;
}

std::error_code make_error_code(StateWriteError e) { return {static_cast<int>(e), stateWriteCategory()}; }

std::string StateWriteResult::describe(const fs::path& path) const {
    std::string text = "cannot write " + path.string();
    if (!file.empty() && file != path) text += " (a link to " + file.string() + ")";
    return text + ": " + error.message();
}

std::error_code StateFileOps::createFolder(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec;
    if (!fs::is_directory(folder, ec)) return ec ? ec : std::make_error_code(std::errc::not_a_directory);
    return {};
}

#ifdef _WIN32
std::error_code StateFileOps::writeDurably(const fs::path& path, const void* data, std::size_t size,
                                           const StateFileMode&) {
    std::FILE* file = _wfopen(path.c_str(), L"wbxc");  // "x": must be new; "c": fflush commits to disk
    if (!file) return lastError();
    std::error_code error;
    if (std::fwrite(data, 1, size, file) != size) error = lastError();
    if (std::fflush(file) != 0 && !error) error = lastError();
    if (_commit(_fileno(file)) != 0 && !error) error = lastError();
    if (std::fclose(file) != 0 && !error) error = lastError();
    return error;
}
#else
std::error_code StateFileOps::writeDurably(const fs::path& path, const void* data, std::size_t size,
                                           const StateFileMode& mode) {
    // A replacement starts private and takes the old file's mode before any
    // byte is in it.
    const mode_t create_mode = mode.replacing ? 0600 : static_cast<mode_t>(mode.permissions);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, create_mode);
    if (fd < 0) return lastError();
    std::error_code error;
    if (mode.replacing) {
        // The owner first: a change of owner clears set-id bits that the
        // mode then puts back. Only root may give a file away; others keep
        // their own files.
        if (mode.owner != ::geteuid() || mode.group != ::getegid()) {
            if (::fchown(fd, mode.owner, mode.group) != 0) {
                // Not allowed: the file stays the writer's.
            }
        }
        if (::fchmod(fd, static_cast<mode_t>(mode.permissions)) != 0) error = lastError();
    }
    const auto* p = static_cast<const char*>(data);
    while (!error && size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = lastError();  // EFBIG under a file-size limit, ENOSPC, EIO...
            break;
        }
        if (n == 0) {
            error = std::make_error_code(std::errc::io_error);
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error) error = lastError();
    return error;
}
#endif

std::error_code StateFileOps::replace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return ec;
#ifndef _WIN32
    // Make the rename itself survive a crash: sync the folder's entry.
    const int fd = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    return {};
}

void StateFileOps::remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

StateWriteResult writeStateFile(const fs::path& path, const CalcState& state) {
    StateFileOps ops;
    return writeStateFile(path, state, ops);
}

StateWriteResult writeStateFile(const fs::path& path, const CalcState& state, StateFileOps& ops) {
    StateWriteResult result;
    if (path.empty() || !path.has_filename()) {
        result.error = StateWriteError::NoPath;
        return result;
    }
    const StateFileRoute route = routeStateFile(path);
    if ((result.error = route.error)) return result;
    const fs::path& target = route.file;
    result.file = target;
    if ((result.error = ops.createFolder(target.parent_path()))) return result;

    StateFileMode mode;
#ifndef _WIN32
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            result.error = StateWriteError::NotRegular;
            return result;
        }
        if (route.linked && !ownMemory(target, info)) {
            result.error = StateWriteError::NotOwnMemory;
            return result;
        }
        mode.replacing = true;
        mode.permissions = info.st_mode & 07777;
        mode.owner = info.st_uid;
        mode.group = info.st_gid;
    } else if (errno != ENOENT) {
        result.error = lastError();
        return result;
    }
#else
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        result.error = StateWriteError::NotRegular;
        return result;
    }
#endif
    removeStaleTemporaries(target, ops);
    // One temporary name per process, so two programs never share one; a
    // leftover of an earlier process that had this number goes first.
    const fs::path temporary = temporaryFor(target, currentPid());
    ops.remove(temporary);
    if ((result.error = ops.writeDurably(temporary, &state, sizeof state, mode)) ||
        (result.error = ops.replace(temporary, target))) {
        ops.remove(temporary);
    }
    return result;
}

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
