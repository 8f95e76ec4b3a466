// Damaged state files that still carry the valid marker: every field class
// with hostile values, and random files. Whatever the file holds, the loader
// hands the core a record it repairs no further, and keys pressed on it end
// with a display drawn from the font.
//
// The random part loads 300 files; ZENTRA_DAMAGED_FILES=N loads N (a long
// run), ZENTRA_DAMAGED_SEED picks other files.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/calc_state.h"
#include "core/calc_state_repair.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"
#include "core/key_script.h"
#include "decimal/packed_real.h"
#include "shell/state_file.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && n > 0 ? n : fallback;
}

// A record with something in every region, as a user leaves it.
CalcState busy_record() {
    CalcState s{};
    state_start(s);
    s.reg_x = packed_small_int(42);
    s.mem[3] = packed_small_int(-7);
    s.tvm_pv = packed_small_int(100);
    s.data_area[0] = packed_small_int(5);
    s.cf_count = 3;
    s.stat_count = 4;
    s.prgm_start[1] = 3;
    for (int i = 2; i <= 10; ++i) s.prgm_start[i] = 3;
    s.prgm_memory[0] = 0x9D;
    std::strcpy(s.power_on_text, "HELLO");
    std::strcpy(s.message, "\xC4nderung");  // Latin-1 letters are the font's own
    return s;
}

// The stored numbers lie side by side from data_area up to data_capacity.
constexpr int NUMBER_SLOTS =
    static_cast<int>((offsetof(CalcState, data_capacity) - offsetof(CalcState, data_area)) / sizeof(PackedReal));

std::vector<std::uint8_t> bytes_of(const CalcState& s) {
    std::vector<std::uint8_t> b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

struct Loaded {
    StateFileReport report;
    CalcState state;
};

Loaded load(const std::vector<std::uint8_t>& bytes) {
    Loaded l{};
    state_start(l.state);
    l.report = loadStateImage(bytes.data(), bytes.size(), l.state);
    return l;
}

// A text field as the display may show it: its NUL, and only the font's
// codes (or the leading mark of an inverted line) before it.
bool text_shown_sound(const char* field, std::size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(field);
    std::size_t i = p[0] == static_cast<unsigned char>(TEXT_INVERSE) ? 1 : 0;
    for (; i < size; ++i) {
        if (p[i] == 0) return true;
        if (p[i] < 32) return false;
    }
    return false;
}

// What a loaded record must be: one the repair leaves alone, and every
// stored number one that packing writes. Returns what is wrong, or "".
std::string unsound(const CalcState& loaded) {
    CalcState again = loaded;
    if (const std::uint32_t bits = state_repair(again); bits != 0)
        return "the repair still finds groups " + std::to_string(bits);
    const auto* numbers = &loaded.data_area[0];
    for (int i = 0; i < NUMBER_SLOTS; ++i)
        if (!packed_is_sound(numbers[i])) return "number slot " + std::to_string(i);
    return "";
}

// Keys that reach the stored numbers, the display, the menus and the
// evaluation; each followed by its refresh.
constexpr const char* KEYS_AFTER_LOAD =
    "5 RCL 3 * 2 = RCL 3 @67 ON ON Math Down Down Down Down ON 100 Math Down Down Down Down Input ON "
    "Memory Down Down Down ON Mode Down Down ON 7 STO 3 1/X + RCL 0 = PV N ON";

std::string press_keys(CalcState& s, const char* script) {
    const std::string text = script;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t j = text.find(' ', i);
        const std::string token = text.substr(i, j == std::string::npos ? std::string::npos : j - i);
        i = j == std::string::npos ? text.size() : j + 1;
        KeyCode codes[KEY_SCRIPT_MAX_CODES];
        const int n = key_script_token(token.c_str(), codes, KEY_SCRIPT_MAX_CODES);
        if (n < 0) return "bad token " + token;
        for (int k = 0; k < n; ++k) {
            key_press(s, codes[k]);
            display_refresh(s, false);
            if (!text_shown_sound(s.top_text, TOP_TEXT_SIZE) || !text_shown_sound(s.bottom_text, BOTTOM_TEXT_SIZE))
                return "display text after " + token;
        }
    }
    return "";
}

std::string top(const CalcState& s) { return std::string(s.top_text, strnlen(s.top_text, TOP_TEXT_SIZE)); }
std::string bottom(const CalcState& s) { return std::string(s.bottom_text, strnlen(s.bottom_text, BOTTOM_TEXT_SIZE)); }

// Offsets and widths of the record's fields other than the numbers.
struct Field {
    const char* name;
    std::size_t offset, width;
};
// clang-format off
#define FIELD(f) Field{#f, offsetof(CalcState, f), sizeof(CalcState::f)}
constexpr Field OTHER_FIELDS[] = {
    FIELD(flags),          FIELD(edit_digit_count), FIELD(edit_fraction_digits), FIELD(reserved_14),
    FIELD(menu_item),      FIELD(return_item),      FIELD(data_index),           FIELD(op_stack),
    FIELD(value_top),      FIELD(op_top),           FIELD(contrast),             FIELD(top_scroll),
    FIELD(top_text),       FIELD(bottom_text),      FIELD(message),              FIELD(language),
    FIELD(pending_arith),  FIELD(error),            FIELD(entry_state),          FIELD(saved_entry_state),
    FIELD(angle_mode),     FIELD(op_mode),          FIELD(stat_count),           FIELD(cf_count),
    FIELD(depr_method),    FIELD(stat_mode),        FIELD(regression_model),     FIELD(data_label),
    FIELD(edit_mantissa),  FIELD(edit_exponent),    FIELD(current_menu),         FIELD(pending_action),
    FIELD(previous_menu),  FIELD(rand_seed),        FIELD(power_on_text),        FIELD(data_capacity),
    FIELD(prgm_current),   FIELD(prgm_prefix),      FIELD(reserved_1723),        FIELD(prgm_step),
    FIELD(prgm_returns),   FIELD(prgm_start),       FIELD(prgm_selected),        FIELD(prgm_memory),
};
// clang-format on
#undef FIELD

// The marker, the number stretch and the fields above make up the whole
// record: a field added later cannot escape the damage tables.
constexpr std::size_t bytes_in_tables() {
    std::size_t n = sizeof(CalcState::validity_marker) + static_cast<std::size_t>(NUMBER_SLOTS) * sizeof(PackedReal);
    for (const Field& f : OTHER_FIELDS) n += f.width;
    return n;
}
static_assert(bytes_in_tables() == sizeof(CalcState), "a field of the record is missing from OTHER_FIELDS");

// Words no packing writes, each of a different kind of damage.
constexpr std::uint64_t HOSTILE_WORDS[] = {
    0x0A00000000000000ull,  // a digit nibble above 9 (D14)
    0x0B00000000000005ull,
    0x0100000000C00000ull,  // ... further down
    0xFFFFFFFFFFFFFFFFull,  // erased flash; a display marker's kind nibble
    0x7F7F7F7F7F7F7F7Full,
    0x8080808080808080ull,  // a kind nibble packing never writes
    0x3100000000000000ull,
    0x9000000000000000ull,  // a negative zero
    0x0000000000000005ull,  // a zero with an exponent
    0x0000000000001005ull,  // digits without a leading digit
    0x01000000000001F4ull,  // exponent 500
    0x0100000000000E0Bull,  // exponent -501
    0x4123000000000000ull,  // an invalid word with digits
    0x400000000000002Dull,  // an invalid word with a code that has no text
    0x7999999999999000ull,  // a date whose digits spell no date
};

}  // namespace

// Every number field of the record with every kind of damaged word: the
// word becomes zero, counted, and nothing else in the record changes.
TEST(StateFileDamage, EveryNumberFieldWithHostileWords) {
    const CalcState sound = busy_record();
    for (int slot = 0; slot < NUMBER_SLOTS; ++slot) {
        for (std::uint64_t word : HOSTILE_WORDS) {
            SCOPED_TRACE("slot " + std::to_string(slot) + " word " + std::to_string(word));
            std::vector<std::uint8_t> bytes = bytes_of(sound);
            std::memcpy(bytes.data() + offsetof(CalcState, data_area) + 8 * static_cast<std::size_t>(slot), &word, 8);
            const Loaded l = load(bytes);
            ASSERT_EQ(l.report.status, StateFileStatus::Repaired);
            EXPECT_EQ(l.report.repairs, static_cast<std::uint32_t>(REPAIR_NUMBERS));
            EXPECT_EQ(l.report.numbers_replaced, 1);
            const PackedReal now = (&l.state.data_area[0])[slot];
            EXPECT_EQ(packed_word(now), 0u);
            EXPECT_EQ(unsound(l.state), "");
        }
    }
    // Sound words of every kind stay as they are.
    CalcState kinds = sound;
    kinds.mem[0] = packed_from_word(0x400000000000001Full);  // an invalid value carrying ERR_INF_RESULT
    kinds.mem[1] = packed_from_word(0x7101200800000000ull);  // 1 January 2008
    kinds.mem[2] = packed_from_word(0x699999999999934Full);  // an infinity as packing writes it
    kinds.mem[4] = packed_from_word(0x99999999999991F3ull);  // -9.99999999999E499
    kinds.mem[5] = PACKED_NO_VALUE;
    const Loaded l = load(bytes_of(kinds));
    EXPECT_EQ(l.report.status, StateFileStatus::Loaded);
    EXPECT_EQ(std::memcmp(l.state.mem, kinds.mem, sizeof kinds.mem), 0);
}

// Every other field filled with hostile bytes: the record is repaired into
// one the repair leaves alone, and keys pressed on it end normally with a
// display drawn from the font.
TEST(StateFileDamage, EveryFieldWithHostileBytes) {
    const CalcState sound = busy_record();
    for (const Field& field : OTHER_FIELDS) {
        for (std::uint8_t fill : {0x00, 0x01, 0x1F, 0x7F, 0x80, 0xFE, 0xFF}) {
            SCOPED_TRACE(std::string(field.name) + " filled with " + std::to_string(fill));
            std::vector<std::uint8_t> bytes = bytes_of(sound);
            std::memset(bytes.data() + field.offset, fill, field.width);
            Loaded l = load(bytes);
            ASSERT_TRUE(l.report.taken());
            EXPECT_EQ(unsound(l.state), "");
            EXPECT_EQ(press_keys(l.state, KEYS_AFTER_LOAD), "");
            EXPECT_EQ(unsound(l.state), "");
        }
    }
}

// The damage that reached the user, one by one.
TEST(StateFileDamage, WhatTheUserSawBefore) {
    const CalcState sound = busy_record();
    {  // a digit nibble A in memory 3 sent the arithmetic into endless recursion
        CalcState d = sound;
        d.mem[3] = packed_from_word(0x0A00000000000000ull);
        Loaded l = load(bytes_of(d));
        EXPECT_EQ(press_keys(l.state, "RCL 3 * 2 ="), "");
        EXPECT_EQ(bottom(l.state), "0.00");
    }
    {  // ... and LN read its table at -5
        CalcState d = sound;
        d.mem[3] = packed_from_word(0x0B00000000000005ull);
        Loaded l = load(bytes_of(d));
        EXPECT_EQ(press_keys(l.state, "RCL 3 @67"), "");
    }
    {  // a message of 0xFF bytes showed "ÿÿÿ..."
        CalcState d = sound;
        std::memset(d.message, 0xFF, sizeof d.message);
        Loaded l = load(bytes_of(d));
        EXPECT_EQ(l.report.repairs, static_cast<std::uint32_t>(REPAIR_TEXTS));
        display_refresh(l.state, true);
        EXPECT_EQ(top(l.state), "");
    }
    {  // X of 0xFF bytes showed "E4294967295"
        CalcState d = sound;
        std::memset(&d.reg_x, 0xFF, sizeof d.reg_x);
        d.entry_state = ENTRY_RESULT;
        Loaded l = load(bytes_of(d));
        display_refresh(l.state, true);
        EXPECT_EQ(bottom(l.state), "0.00");
    }
    {  // a flag word of 0x400000 swallowed the next digit; ON had to be pressed twice
        CalcState d = sound;
        d.flags = FLAG_SOLVE | FLAG_THOUSANDS;
        Loaded a = load(bytes_of(d));
        EXPECT_EQ(press_keys(a.state, "5"), "");
        EXPECT_EQ(bottom(a.state), "5_");
        Loaded b = load(bytes_of(d));
        EXPECT_EQ(press_keys(b.state, "ON"), "");
        EXPECT_EQ(bottom(b.state), "0.00");
    }
    {  // flag bits that mean nothing are cleared
        CalcState d = sound;
        d.flags = 0xFFFFFFFFu;
        const Loaded l = load(bytes_of(d));
        EXPECT_NE(l.report.repairs & REPAIR_FLAGS, 0u);
        EXPECT_EQ(l.state.flags & (0x80000u | 0x100000u | 0xFE000000u), 0u);
    }
    {  // a control code in a text is damage too; the mark of an inverted line is not
        CalcState d = sound;
        std::strcpy(d.power_on_text, "AB\x02");
        std::strcpy(d.top_text, "\x01Prgm  1");
        const Loaded l = load(bytes_of(d));
        EXPECT_EQ(l.report.repairs, static_cast<std::uint32_t>(REPAIR_TEXTS));
        EXPECT_STREQ(l.state.power_on_text, "");
        EXPECT_STREQ(l.state.top_text, "\x01Prgm  1");
    }
}

// Random records with the valid marker: all random bytes, or a sound record
// with a few bytes changed.
TEST(StateFileDamage, RandomFilesWithTheValidMarker) {
    const long files = env_number("ZENTRA_DAMAGED_FILES", 300);
    std::mt19937_64 random(static_cast<std::uint64_t>(env_number("ZENTRA_DAMAGED_SEED", 16)));
    const std::vector<std::uint8_t> sound = bytes_of(busy_record());
    long repaired = 0;
    for (long i = 0; i < files; ++i) {
        std::vector<std::uint8_t> bytes = sound;
        if (i % 2 == 0) {
            for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        } else {
            const int changes = 1 + static_cast<int>(random() % 16);
            for (int k = 0; k < changes; ++k)
                bytes[8 + random() % (bytes.size() - 8)] = static_cast<std::uint8_t>(random());
        }
        std::memcpy(bytes.data(), &STATE_VALID_MARKER, sizeof STATE_VALID_MARKER);
        Loaded l = load(bytes);
        ASSERT_TRUE(l.report.taken()) << "file " << i;
        repaired += l.report.status == StateFileStatus::Repaired;
        ASSERT_EQ(unsound(l.state), "") << "file " << i;
        ASSERT_EQ(press_keys(l.state, KEYS_AFTER_LOAD), "") << "file " << i;
        ASSERT_EQ(unsound(l.state), "") << "file " << i;
    }
    EXPECT_GT(repaired, files / 2);
    RecordProperty("files", static_cast<int>(files));
}
