#include "shell/state_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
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
    report.repairs |= state_repair(loaded, &report.numbers_replaced);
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
        case StateFileStatus::NotFound: return {};
        case StateFileStatus::Unreadable:
            return "The calculator's memory file " + file + " cannot be read: " + errno_text(report.error) + "." +
                   not_saved;
        case StateFileStatus::NotRegular:
            return file + " is not a regular file but " + file_type_name(report.fileType) + "." + not_saved;
        case StateFileStatus::WrongSize:
            why = "it holds " + std::to_string(report.fileSize) + " bytes where a memory holds " +
                  std::to_string(sizeof(CalcState));
            break;
        case StateFileStatus::Foreign: why = "it is not a memory of this calculator"; break;
    }
    std::string text = "The calculator's memory file " + file + " cannot be used: " + why + ".";
    if (!report.keptAs.empty())
        return text + " It was kept as " + report.keptAs.string() +
               ", and the calculator starts with a cleared memory.";
    return text + " It could not be kept aside (" + errno_text(report.error) + ")." + not_saved;
}
