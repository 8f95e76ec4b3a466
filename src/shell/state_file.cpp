#include "shell/state_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

std::error_code last_error() { return {errno, std::generic_category()}; }

int current_pid() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// "<name>.<pid>.tmp": the temporary file of a save by process pid.
fs::path temporary_for(const fs::path& target, int pid) {
    fs::path temporary = target;
    temporary += "." + std::to_string(pid) + ".tmp";
    return temporary;
}

// The pid in a temporary file's name made by temporary_for, or -1.
long temporary_pid(const std::string& name, const std::string& target_name) {
    const std::string prefix = target_name + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !starts_with(name, prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
}

bool process_alive(long pid) {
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
void remove_stale_temporaries(const fs::path& target, StateFileOps& ops) {
    const std::string target_name = target.filename().string();
    const int own = current_pid();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder_of(target), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = temporary_pid(it->path().filename().string(), target_name);
        if (pid < 0 || pid == own) continue;
        std::error_code time_ec;
        const auto written = it->last_write_time(time_ec);
        const bool old = !time_ec && fs::file_time_type::clock::now() - written > STALE_TEMPORARY_AGE;
        if (old || !process_alive(pid)) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) ops.remove(p);
}

const char* file_type_name(unsigned type) {
#ifdef _WIN32
    (void)type;
    return "not a regular file";
#else
    switch (type) {
    case S_IFIFO: return "a FIFO (named pipe)";
    case S_IFDIR: return "a folder";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "not a regular file";
    }
#endif
}

std::string errno_text(int error) { return std::generic_category().message(error); }

}  // namespace

fs::path stateFilePath(const EnvLookup& getenv) {
    const auto lookup = [&](const char* name) -> const char* {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        return value && *value ? value : nullptr;
    };
    constexpr const char* FILE_NAME = "ZentraState.bin";
    if (const char* appdata = lookup("APPDATA")) return fs::path(appdata) / FILE_NAME;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* data = lookup("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "Zentra" / FILE_NAME;
    if (const char* home = lookup("HOME")) return fs::path(home) / ".local" / "share" / "Zentra" / FILE_NAME;
    return {};
}

fs::path numberedStateFile(const fs::path& first, int n) {
    if (n <= 0) return first;
    fs::path numbered = first;
    numbered.replace_filename(first.stem().string() + "_" + std::to_string(n) + first.extension().string());
    return numbered;
}

fs::path resolveStateFileLinks(const fs::path& path, std::error_code& error) {
    error.clear();
    fs::path current = path;
    constexpr int MAX_LINKS = 40;
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        if (ec || !fs::is_symlink(status)) return current;  // missing or not a link
        const fs::path target = fs::read_symlink(current, error);
        if (error) return {};
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    error = StateWriteError::TooManyLinks;
    return {};
}

// ---------------------------------------------------------------- reading

StateFileReport loadStateImage(const std::uint8_t* bytes, std::size_t size, CalcState& state) {
    StateFileReport report;
    if (size != sizeof(CalcState)) {
        report.status = StateFileStatus::WrongSize;
        return report;
    }
    CalcState loaded;
    std::memcpy(&loaded, bytes, sizeof loaded);
    if (loaded.validity_marker == STATE_VALID_MARKER - 1) {
        // The calculator's own "raise me" marker, accepted as at power-on.
        loaded.validity_marker = STATE_VALID_MARKER;
        report.repairs |= REPAIR_MARKER;
    } else if (loaded.validity_marker != STATE_VALID_MARKER) {
        report.status = StateFileStatus::Foreign;
        return report;
    }
    report.repairs |= state_repair(loaded);
    std::memcpy(&state, &loaded, sizeof state);
    state_after_load(state);
    report.status = report.repairs ? StateFileStatus::Repaired : StateFileStatus::Loaded;
    return report;
}

StateFileReport readStateFile(const fs::path& path, CalcState& state) {
    StateFileReport report;
    // One byte more than a record tells a long file from a whole one.
    std::uint8_t buffer[sizeof(CalcState) + 1];
    std::size_t got = 0;
#ifdef _WIN32
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return report;
    if (!fs::is_regular_file(status)) {
        report.status = StateFileStatus::NotRegular;
        return report;
    }
    report.fileSize = fs::file_size(path, ec);
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        report.status = StateFileStatus::Unreadable;
        report.error = errno;
        return report;
    }
    got = std::fread(buffer, 1, sizeof buffer, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        report.status = StateFileStatus::Unreadable;
        report.error = EIO;
        return report;
    }
#else
    // Not blocking: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return report;
        report.status = StateFileStatus::Unreadable;
        report.error = errno;
        return report;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        report.status = StateFileStatus::Unreadable;
        report.error = errno;
        ::close(fd);
        return report;
    }
    report.fileSize = static_cast<std::uintmax_t>(info.st_size);
    if (!S_ISREG(info.st_mode)) {
        report.status = StateFileStatus::NotRegular;
        report.fileType = info.st_mode & S_IFMT;
        ::close(fd);
        return report;
    }
    while (got < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            report.status = StateFileStatus::Unreadable;
            report.error = errno;
            ::close(fd);
            return report;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
#endif
    const std::uintmax_t size = report.fileSize;
    report = loadStateImage(buffer, got, state);
    report.fileSize = size;
    return report;
}

fs::path setAsideStateFile(const fs::path& path, std::time_t now, std::error_code& error) {
    const fs::path target = resolveStateFileLinks(path, error);
    if (error) return {};
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string prefix = target.filename().string() + ".damaged-";
    const fs::path folder = folder_of(target);
    fs::path kept;
    for (int n = 1;; ++n) {
        kept = folder / (prefix + stamp + (n > 1 ? "-" + std::to_string(n) : std::string()));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(kept, ec))) break;
        if (n == 1000) {
            error = std::make_error_code(std::errc::file_exists);
            return {};
        }
    }
    fs::rename(target, kept, error);
    if (error) return {};

    // Keep the newest few: the names sort by their dates.
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (starts_with(name, prefix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + KEPT_REJECTED_FILES < names.size(); ++i) {
        std::error_code remove_ec;
        if (folder / names[i] != kept) fs::remove(folder / names[i], remove_ec);
    }
    return kept;
}

StateFileReport openStateFile(const fs::path& path, CalcState& state, std::time_t now) {
    StateFileReport report = readStateFile(path, state);
    if (report.rejected()) {
        std::error_code error;
        report.keptAs = setAsideStateFile(path, now, error);
        if (error) report.error = error.value();
    }
    return report;
}

std::string stateFileNotice(const StateFileReport& report, const fs::path& path) {
    const std::string file = path.string();
    const std::string not_saved = " It is left as it is, and the calculator's memory will not be saved this time.";
    std::string why;
    switch (report.status) {
    case StateFileStatus::Loaded:
    case StateFileStatus::Repaired:
    case StateFileStatus::NotFound:
        return {};
    case StateFileStatus::Unreadable:
        return "The calculator's memory file " + file + " cannot be read: " + errno_text(report.error) + "." +
               not_saved;
    case StateFileStatus::NotRegular:
        return file + " is not a regular file but " + file_type_name(report.fileType) + "." + not_saved;
    case StateFileStatus::WrongSize:
        why = "it holds " + std::to_string(report.fileSize) + " bytes where a memory holds " +
              std::to_string(sizeof(CalcState));
        break;
    case StateFileStatus::Foreign:
        why = "it is not a memory of this calculator";
        break;
    }
    std::string text = "The calculator's memory file " + file + " cannot be used: " + why + ".";
    if (!report.keptAs.empty())
        return text + " It was kept as " + report.keptAs.string() + ", and the calculator starts with a cleared memory.";
    return text + " It could not be kept aside (" + errno_text(report.error) + ")." + not_saved;
}

// ---------------------------------------------------------------- writing

namespace {

class StateWriteCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "state file"; }
    std::string message(int code) const override {
        switch (static_cast<StateWriteError>(code)) {
        case StateWriteError::NoPath: return "no place for the state file is known";
        case StateWriteError::NotRegular: return "it is not a regular file, so it is left alone";
        case StateWriteError::TooManyLinks: return "too many levels of links";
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
    if (!file) return last_error();
    std::error_code error;
    if (std::fwrite(data, 1, size, file) != size) error = last_error();
    if (std::fflush(file) != 0 && !error) error = last_error();
    if (_commit(_fileno(file)) != 0 && !error) error = last_error();
    if (std::fclose(file) != 0 && !error) error = last_error();
    return error;
}
#else
std::error_code StateFileOps::writeDurably(const fs::path& path, const void* data, std::size_t size,
                                           const StateFileMode& mode) {
    // A replacement starts private and takes the old file's mode before any
    // byte is in it.
    const mode_t create_mode = mode.replacing ? 0600 : static_cast<mode_t>(mode.permissions);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, create_mode);
    if (fd < 0) return last_error();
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
        if (::fchmod(fd, static_cast<mode_t>(mode.permissions)) != 0) error = last_error();
    }
    const auto* p = static_cast<const char*>(data);
    while (!error && size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = last_error();  // EFBIG under a file-size limit, ENOSPC, EIO...
            break;
        }
        if (n == 0) {
            error = std::make_error_code(std::errc::io_error);
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = last_error();
    if (::close(fd) != 0 && !error) error = last_error();
    return error;
}
#endif

std::error_code StateFileOps::replace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return ec;
#ifndef _WIN32
    // Make the rename itself survive a crash: sync the folder's entry.
    const int fd = ::open(folder_of(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    const fs::path target = resolveStateFileLinks(path, result.error);
    if (result.error) return result;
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
        mode.replacing = true;
        mode.permissions = info.st_mode & 07777;
        mode.owner = info.st_uid;
        mode.group = info.st_gid;
    } else if (errno != ENOENT) {
        result.error = last_error();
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
    remove_stale_temporaries(target, ops);
    // One temporary name per process, so two programs never share one; a
    // leftover of an earlier process that had this number goes first.
    const fs::path temporary = temporary_for(target, current_pid());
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
