// Files set aside beside the state file: a rejected file moved there, a
// damaged one copied there before its repair is saved over it. Their names
// carry the time they were set aside and sort by it; the newest few are kept.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "shell/state_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ASIDE_MARK = ".damaged-";
constexpr int MOST_IN_ONE_SECOND = 999;

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDD-HHMMSS" of now in local time.
std::string stampOf(std::time_t now) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// The n-th name of the second: the stamp alone, then "-002", "-003"...
// (zero-padded, so that text order is time order).
std::string asideName(const std::string& prefix, const std::string& stamp, int n) {
    if (n == 1) return prefix + stamp;
    char counter[16];
    std::snprintf(counter, sizeof counter, "-%03d", n);
    return prefix + stamp + counter;
}

// Whether name is one of ours: prefix, a stamp, and at most a counter. Files
// of the user that merely start like one are never counted or removed.
bool isAsideName(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::size_t at = prefix.size();
    const bool stamped =
        allDigits(name, at, 8) && name.size() >= at + 15 && name[at + 8] == '-' && allDigits(name, at + 9, 6);
    if (!stamped) return false;
    if (name.size() == at + 15) return true;
    return name.size() == at + 19 && name[at + 15] == '-' && allDigits(name, at + 16, 3);
}

// Makes the first free name of the second with make (a rename or a new file),
// then keeps the newest KEPT_REJECTED_FILES set aside, this one among them.
fs::path setAside(const fs::path& file, std::time_t now, std::error_code& error,
                  const std::function<std::error_code(const fs::path&)>& make) {
    const std::string prefix = file.filename().string() + ASIDE_MARK;
    const std::string stamp = stampOf(now);
    const fs::path folder = folderOf(file);
    // After the last one of the same second, never in a gap the rotation
    // left: a reused name would sort before newer ones.
    int last = 0;
    std::error_code scan_ec;
    for (fs::directory_iterator it(folder, scan_ec), end; !scan_ec && it != end; it.increment(scan_ec)) {
        const std::string name = it->path().filename().string();
        if (!isAsideName(name, prefix) || name.compare(prefix.size(), stamp.size(), stamp) != 0) continue;
        last = std::max(last, name.size() == prefix.size() + stamp.size()
                                  ? 1
                                  : std::atoi(name.c_str() + prefix.size() + stamp.size() + 1));
    }
    fs::path kept;
    for (int n = last + 1;; ++n) {
        if (n > MOST_IN_ONE_SECOND) {
            error = std::make_error_code(std::errc::file_exists);
            return {};
        }
        kept = folder / asideName(prefix, stamp, n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(kept, ec))) continue;
        error = make(kept);
        if (error == std::errc::file_exists) continue;  // taken meanwhile
        if (error) return {};
        break;
    }

    std::vector<std::string> older;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isAsideName(name, prefix) && folder / name != kept) older.push_back(name);
    }
    // The one just kept counts as the newest even if the clock went back.
    std::sort(older.begin(), older.end());
    const std::size_t keep_older = KEPT_REJECTED_FILES - 1;
    for (std::size_t i = 0; i + keep_older < older.size(); ++i) {
        std::error_code remove_ec;
        fs::remove(folder / older[i], remove_ec);
    }
    return kept;
}

}  // namespace

fs::path setAsideStateFile(const fs::path& path, std::time_t now, std::error_code& error) {
    error.clear();
    return setAside(path, now, error, [&path](const fs::path& kept) {
        std::error_code ec;
        fs::rename(path, kept, ec);
        return ec;
    });
}

fs::path keepCopyAside(const fs::path& path, const void* bytes, std::size_t size, unsigned permissions, std::time_t now,
                       std::error_code& error) {
    error.clear();
    return setAside(path, now, error, [&](const fs::path& kept) {
        StateFileMode mode;
        mode.permissions = permissions & 0777;
        StateFileOps ops;
        return ops.writeDurably(kept, bytes, size, mode);
    });
}
