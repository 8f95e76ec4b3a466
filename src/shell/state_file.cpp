#include "shell/state_file.h"

#include "shell/state_file_links.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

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

namespace {

// One byte more than a record tells a long file from a whole one.
struct FileBytes {
    std::uint8_t data[sizeof(CalcState) + 1];
    std::size_t size = 0;
    unsigned permissions = 0600;
};

// Reads the file path leads to (through the links routeStateFile allows) and
// loads it into state as loadStateImage does; bytes receives what was read.
StateFileReport readStateFileBytes(const fs::path& path, CalcState& state, FileBytes& bytes) {
    StateFileReport report;
    const StateFileRoute route = routeStateFile(path);
    if (route.error.category() == stateWriteCategory() &&
        route.error != make_error_code(StateWriteError::TooManyLinks)) {
        report.status = StateFileStatus::RefusedLink;
        report.refusal = route.error;
        return report;
    }
    if (route.error) {
        report.status = StateFileStatus::Unreadable;
        report.error = route.error.category() == stateWriteCategory() ? ELOOP : route.error.value();
        return report;
    }
    if (route.linked) report.linkedTo = route.file;
#ifdef _WIN32
    std::error_code ec;
    const fs::file_status status = fs::status(route.file, ec);
    if (!fs::exists(status)) return report;
    if (!fs::is_regular_file(status)) {
        report.status = StateFileStatus::NotRegular;
        return report;
    }
    report.fileSize = fs::file_size(route.file, ec);
    std::FILE* file = _wfopen(route.file.c_str(), L"rb");
    if (!file) {
        report.status = StateFileStatus::Unreadable;
        report.error = errno;
        return report;
    }
    bytes.size = std::fread(bytes.data, 1, sizeof bytes.data, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        report.status = StateFileStatus::Unreadable;
        report.error = EIO;
        return report;
    }
#else
    // Not blocking: opening a FIFO would otherwise wait for a writer. No link
    // at the end: the route ended at a file, and one put there since is not
    // followed.
    const int fd = ::open(route.file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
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
    report.ownFile = info.st_uid == ::geteuid();
    bytes.permissions = info.st_mode & 07777;
    if (!S_ISREG(info.st_mode)) {
        report.status = StateFileStatus::NotRegular;
        report.fileType = info.st_mode & S_IFMT;
        ::close(fd);
        return report;
    }
    while (bytes.size < sizeof bytes.data) {
        const ssize_t n = ::read(fd, bytes.data + bytes.size, sizeof bytes.data - bytes.size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            report.status = StateFileStatus::Unreadable;
            report.error = errno;
            ::close(fd);
            return report;
        }
        if (n == 0) break;
        bytes.size += static_cast<std::size_t>(n);
    }
    ::close(fd);
#endif
    StateFileReport loaded = loadStateImage(bytes.data, bytes.size, state);
    loaded.fileSize = report.fileSize;
    loaded.linkedTo = report.linkedTo;
    loaded.ownFile = report.ownFile;
    return loaded;
}

}  // namespace

StateFileReport readStateFile(const fs::path& path, CalcState& state) {
    FileBytes bytes;
    return readStateFileBytes(path, state, bytes);
}

StateFileReport openStateFile(const fs::path& path, CalcState& state, std::time_t now) {
    FileBytes bytes;
    StateFileReport report = readStateFileBytes(path, state, bytes);
    std::error_code error;
    if (report.linkedTo.empty() && report.rejected()) {
        report.keptAs = setAsideStateFile(path, now, error);
    } else if (report.damaged() && (report.linkedTo.empty() || report.ownFile)) {
        // Beside the file itself, which a link leads to: only a copy is made.
        const fs::path& file = report.linkedTo.empty() ? path : report.linkedTo;
        report.keptAs = keepCopyAside(file, bytes.data, bytes.size, bytes.permissions, now, error);
    }
    // Through a link nothing is ever moved: a file there that is no memory of
    // the user's own is left as it is (mayWrite says so).
    if (error) report.error = error.value();
    return report;
}
