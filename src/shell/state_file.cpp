#include "shell/state_file.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <cstdio>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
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
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // One byte more than a record tells a long file from a whole one.
    std::uint8_t buffer[sizeof(CalcState) + 1];
    in.read(reinterpret_cast<char*>(buffer), sizeof buffer);
    if (in.bad()) return {};
    return loadStateImage(buffer, static_cast<std::size_t>(in.gcount()), state);
}

// ---------------------------------------------------------------- writing

bool StateFileOps::createFolder(const fs::path& folder) {
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

#ifdef _WIN32
bool StateFileOps::writeDurably(const fs::path& path, const void* data, std::size_t size) {
    std::FILE* file = _wfopen(path.c_str(), L"wbc");  // "c": fflush commits to disk
    if (!file) return false;
    bool ok = std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = _commit(_fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
#else
bool StateFileOps::writeDurably(const fs::path& path, const void* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto* p = static_cast<const char*>(data);
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}
#endif

bool StateFileOps::replace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
#ifndef _WIN32
    // Make the rename itself survive a crash: sync the folder's entry.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    return true;
}

void StateFileOps::remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool writeStateFile(const fs::path& path, const CalcState& state) {
    StateFileOps ops;
    return writeStateFile(path, state, ops);
}

bool writeStateFile(const fs::path& path, const CalcState& state, StateFileOps& ops) {
    if (path.empty() || !path.has_filename()) return false;
    if (!ops.createFolder(path.parent_path())) return false;
#ifdef _WIN32
    const int pid = _getpid();
#else
    const int pid = static_cast<int>(::getpid());
#endif
    // One temporary name per process, so two emulators never share one.
    fs::path temporary = path;
    temporary += "." + std::to_string(pid) + ".tmp";
    if (!ops.writeDurably(temporary, &state, sizeof state) || !ops.replace(temporary, path)) {
        ops.remove(temporary);
        return false;
    }
    return true;
}
