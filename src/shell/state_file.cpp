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

namespace {

template <std::size_t N>
bool has_nul(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

template <std::size_t N>
bool terminate_text(char (&field)[N]) {
    if (has_nul(field)) return false;
    field[N - 1] = '\0';
    return true;
}

bool stacks_sound(const CalcState& s) {
    if (s.value_top < -1 || s.value_top >= VALUE_STACK_SIZE) return false;
    if (s.op_top < -1 || s.op_top >= OP_STACK_SIZE) return false;
    for (int i = 0; i <= s.op_top; ++i) {
        const std::uint8_t op = s.op_stack[i];
        // "=" and ")" are never pushed; anything above the comparisons is no operator.
        if (op > OP_NE || op == OP_EQUALS || op == OP_CLOSE) return false;
    }
    return true;
}

bool edit_line_sound(const CalcState& s) {
    if (s.edit_digit_count > EDIT_MAX_DIGITS) return false;
    if (s.edit_fraction_digits != EDIT_NO_RADIX && s.edit_fraction_digits > s.edit_digit_count)
        return false;
    const std::uint64_t m = s.edit_mantissa;
    if (s.edit_digit_count < 16 && (m >> (4 * s.edit_digit_count)) != 0) return false;
    for (int nibble = 0; nibble < 16; ++nibble)
        if (((m >> (4 * nibble)) & 0xF) > 9) return false;
    return s.edit_exponent <= static_cast<std::uint32_t>(BCD_EXP_MAX);
}

bool programs_sound(const CalcState& s) {
    for (int i = 0; i < 10; ++i)
        if (s.prgm_start[i] > s.prgm_start[i + 1]) return false;
    return s.prgm_start[10] <= PRGM_MEMORY_SIZE;
}

std::uint32_t repair(CalcState& s) {
    std::uint32_t repairs = 0;

    if (!stacks_sound(s)) {
        s.value_top = -1;
        s.op_top = -1;
        if (s.entry_state == ENTRY_OPERAND || s.entry_state == ENTRY_OPERATOR)
            s.entry_state = ENTRY_RESULT;
        repairs |= REPAIR_STACKS;
    }
    if (!edit_line_sound(s)) {
        s.edit_digit_count = 0;
        s.edit_fraction_digits = EDIT_NO_RADIX;
        s.edit_mantissa = 0;
        s.edit_exponent = 0;
        flag_clear(s, FLAG_NEGATIVE | FLAG_EXPONENT | FLAG_EXP_NEGATIVE);
        repairs |= REPAIR_EDIT_LINE;
    }
    if (s.entry_state > ENTRY_MENU_VALUE || s.saved_entry_state > ENTRY_MENU_VALUE) {
        if (s.entry_state > ENTRY_MENU_VALUE) s.entry_state = ENTRY_MENU_VALUE;
        if (s.saved_entry_state > ENTRY_MENU_VALUE) s.saved_entry_state = ENTRY_MENU_VALUE;
        repairs |= REPAIR_ENTRY_STATE;
    }

    bool texts = false;
    texts |= terminate_text(s.top_text);
    texts |= terminate_text(s.bottom_text);
    texts |= terminate_text(s.message);
    texts |= terminate_text(s.data_label);
    texts |= terminate_text(s.power_on_text);
    if (texts) repairs |= REPAIR_TEXTS;

    bool settings = false;
    const auto fix = [&settings](auto& field, bool sound, auto fallback) {
        if (!sound) {
            field = fallback;
            settings = true;
        }
    };
    fix(s.language, s.language <= 4, std::uint8_t{0});
    fix(s.op_mode, s.op_mode <= MODE_RPN, MODE_CHAIN);
    fix(s.angle_mode, s.angle_mode <= 1, std::uint8_t{1});
    fix(s.contrast, s.contrast >= 1 && s.contrast <= 15, std::uint8_t{5});
    const std::uint8_t arith = s.pending_arith;
    fix(s.pending_arith, arith == 0 || arith == 1 || arith == 4 || arith == 5 || arith == PENDING_ARITH_NONE,
        PENDING_ARITH_NONE);
    fix(s.error, s.error <= ERR_LAST_WITH_TEXT, std::uint8_t{0});
    fix(s.depr_method, s.depr_method <= 5, std::uint8_t{0});
    fix(s.stat_mode, s.stat_mode <= 3, std::uint8_t{0});
    fix(s.regression_model, s.regression_model <= 6, std::uint8_t{0});
    const int digits = packed_to_small_int(s.fix_digits, 99);
    fix(s.fix_digits, digits >= -1 && digits <= 11, packed_small_int(2));
    if (settings) repairs |= REPAIR_SETTINGS;

    constexpr int PAIRS = DATA_AREA_SLOTS / 2;
    if (s.data_capacity != DATA_AREA_SLOTS || s.cf_count > PAIRS || s.stat_count > PAIRS - s.cf_count) {
        s.data_capacity = DATA_AREA_SLOTS;
        if (s.cf_count > PAIRS) s.cf_count = PAIRS;
        if (s.stat_count > PAIRS - s.cf_count) s.stat_count = static_cast<std::uint8_t>(PAIRS - s.cf_count);
        repairs |= REPAIR_DATA_COUNTS;
    }

    if (!programs_sound(s)) {
        std::memset(s.prgm_start, 0, sizeof s.prgm_start);
        std::memset(s.prgm_memory, 0, sizeof s.prgm_memory);
        std::memset(s.prgm_returns, 0, sizeof s.prgm_returns);
        s.prgm_step = PRGM_STEP_NONE;
        s.prgm_current = 0;
        s.prgm_selected = 0;
        s.prgm_prefix = 0;
        flag_clear(s, FLAG_RUNNING);
        repairs |= REPAIR_PROGRAMS;
    }
    bool run = false;
    if (s.prgm_step != PRGM_STEP_NONE && s.prgm_step > PRGM_MEMORY_SIZE) {
        s.prgm_step = PRGM_STEP_NONE;
        flag_clear(s, FLAG_RUNNING);
        run = true;
    }
    for (std::uint16_t& ret : s.prgm_returns) {
        if (ret > PRGM_MEMORY_SIZE) {
            ret = 0;
            run = true;
        }
    }
    // 255: the program being edited while one runs.
    if (s.prgm_current > 9 && s.prgm_current != 255) {
        s.prgm_current = 0;
        run = true;
    }
    if (s.prgm_selected > 9) {
        s.prgm_selected = 0;
        run = true;
    }
    if (run) repairs |= REPAIR_PROGRAM_RUN;

    if (s.data_index >= DATA_AREA_SLOTS) {
        s.data_index = 0;
        repairs |= REPAIR_MENU;
    }
    return repairs;
}

}  // namespace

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
    report.repairs |= repair(loaded);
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
