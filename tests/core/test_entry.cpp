// Number entry on the edit line, driven directly (no key dispatch): the text
// the number line shows while keying, the value the keys make, and turning a
// shown value back into an edit line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/calc_state.h"
#include "calc/entry.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"

namespace {

struct EntryFixture {
    EntryFixture() {
        std::memset(static_cast<void*>(&state), 0, sizeof state);
        state_start(state);  // fresh record: chain mode, grouping on, "." radix
    }

    // '0'..'9' digits, '.' radix, 'E' EEX, '~' +/-, '<' backspace.
    void keys(const char* script) {
        for (const char* p = script; *p != '\0'; ++p) {
            if (*p >= '0' && *p <= '9') edit_digit(state, *p - '0');
            else if (*p == '.') edit_radix(state);
            else if (*p == 'E') edit_eex(state);
            else if (*p == '~') edit_change_sign(state);
            else if (*p == '<') edit_backspace(state);
            else ADD_FAILURE() << "bad script character " << *p;
        }
    }
    std::string text() const {
        char out[EDIT_TEXT_SIZE];
        const std::size_t n = edit_text(state, out, sizeof out);
        EXPECT_EQ(n, std::strlen(out));
        return out;
    }

    CalcState state;
};

// The stored word of sign * 0.digits... : digits are the significant digits,
// exponent that of the first one.
PackedReal packed(bool negative, const char* digits, int exponent) {
    BcdReal v{negative ? KIND_NEGATIVE : KIND_POSITIVE, exponent, 0, 0};
    std::uint64_t m = 0;
    int i = 0;
    for (; digits[i] != '\0'; ++i) m |= static_cast<std::uint64_t>(digits[i] - '0') << (4 * (14 - i));
    bcd_set_mantissa(v, m);
    return bcd_pack(v);
}

void expect_packed_eq(PackedReal a, PackedReal b) {
    EXPECT_EQ(a.hi, b.hi);
    EXPECT_EQ(a.lo, b.lo);
}

struct KeyedCase {
    const char* keys;
    const char* text;
    bool negative;
    const char* digits;  // "" for zero
    int exponent;
};

TEST(Entry, KeyedTextAndValue) {
    const KeyedCase cases[] = {
        {"123", "123_", false, "123", 2},
        {"0.05", "0.05_", false, "5", -2},
        {"1.5E3", "1.5E3_", false, "15", 3},
        {"07", "07_", false, "7", 0},
        {"00", "0_", false, "", 0},  // a single leading zero is not repeated
        {"0", "0_", false, "", 0},
        {".", "0._", false, "", 0},  // the radix mark keys the 0 first
        {"1.2.3", "1.23_", false, "123", 0},  // a second radix mark does nothing
        {"1234567.5", "1,234,567.5_", false, "12345675", 6},
        {"12345.678", "12,345.678_", false, "12345678", 4},  // fraction digits never grouped
        {"1234567890123", "123,456,789,012_", false, "123456789012", 11},  // 13th digit ignored
        {"1.23456789012345", "1.23456789012_", false, "123456789012", 0},
        {"E5", "1E5_", false, "1", 5},  // EEX alone keys the 1
        {"5~<E", "1E_", false, "1", 0},  // a sign on an empty line is dropped
        {"E~5", "1E-5_", false, "1", -5},
        {"1~2", "-12_", true, "12", 1},
        {"0~", "-0_", false, "", 0},  // no negative zero
        {"5E0", "5E_", false, "5", 0},  // a leading exponent zero is ignored
        {"1.5E999", "1.5E99_", false, "15", 99},  // 999 would pass 499
        {"0.001E499", "0.001E499_", false, "1", 496},
        {"1000E499", "1,000E49_", false, "1", 52},
        {"1.5E234<", "1.5E23_", false, "15", 23},
        {"1.5E~3<<", "1.5E_", false, "15", 0},
        {"1.5E<", "1.5_", false, "15", 0},
        {"1.5<<", "1_", false, "1", 0},
        {"5~<<", "_", false, "", 0},  // the digit, then the sign
    };
    for (const KeyedCase& c : cases) {
        SCOPED_TRACE(c.keys);
        EntryFixture f;
        f.keys(c.keys);
        EXPECT_EQ(f.text(), c.text);
        expect_packed_eq(edit_value(f.state), packed(c.negative, c.digits, c.exponent));
    }
}

TEST(Entry, EffectiveExponentExamples) {
    const struct {
        const char* keys;
        int exponent;
    } cases[] = {{"123", 2}, {"0.05", -2}, {"1.5E3", 3}, {"0.001E~4", -7}, {"0", 0}, {"007", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EntryFixture f;
        f.keys(c.keys);
        EXPECT_EQ(edit_effective_exponent(f.state), c.exponent);
    }
}

TEST(Entry, RadixAndGroupingSettings) {
    EntryFixture comma;
    flag_set(comma.state, FLAG_DECIMAL_COMMA);
    comma.keys("1234.5");
    EXPECT_EQ(comma.text(), "1.234,5_");

    EntryFixture plain;
    flag_clear(plain.state, FLAG_THOUSANDS);
    plain.keys("1234567.25");
    EXPECT_EQ(plain.text(), "1234567.25_");

    // The longest line there is still fits the number line's field.
    EntryFixture longest;
    longest.keys("123456789012.~E~488");
    EXPECT_EQ(longest.text(), "-123,456,789,012.E-488_");
    EXPECT_EQ(longest.text().size(), EDIT_TEXT_SIZE - 1);
}

// A shown value turned back into an edit line: its text, and the value it
// gives back is the value shown.
TEST(Entry, BackspaceReopensTheShownValue) {
    const struct {
        bool negative;
        const char* digits;
        int exponent;
        const char* text;
    } cases[] = {
        {false, "5", 20, "5.E20_"},
        {false, "5", -2, "0.05_"},
        {false, "5", 2, "500_"},
        {false, "15", 0, "1.5_"},
        {true, "225", 0, "-2.25_"},
        {false, "123456789012", -3, "1.23456789012E-3_"},  // 14 digits in plain form
        {false, "12345678901", -1, "0.12345678901_"},  // exactly 12 in plain form
        {false, "999999999999", 11, "999,999,999,999_"},
        {false, "1", 12, "1.E12_"},  // 13 digits in plain form: exponent form
        {true, "25", -7, "-0.00000025_"},
        {false, "", 0, "0_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EntryFixture f;
        f.state.reg_x = packed(c.negative, c.digits, c.exponent);
        f.state.entry_state = ENTRY_RESULT;
        EXPECT_FALSE(edit_backspace(f.state));  // no repetition for this step
        EXPECT_EQ(f.state.entry_state, ENTRY_KEYING);
        EXPECT_EQ(f.text(), c.text);
        EXPECT_LE(f.state.edit_digit_count, EDIT_MAX_DIGITS);
        expect_packed_eq(edit_value(f.state), f.state.reg_x);
    }
}

TEST(Entry, BackspaceTakesAShownExponentApartStepByStep) {
    EntryFixture f;
    f.state.reg_x = packed(false, "5", 20);
    f.state.entry_state = ENTRY_RESULT;
    const char* steps[] = {"5.E20_", "5.E2_", "5.E_", "5._", "5_", "_"};
    for (const char* expected : steps) {
        edit_backspace(f.state);
        EXPECT_EQ(f.text(), expected);
    }
    EXPECT_EQ(f.state.entry_state, ENTRY_KEYING);
}

TEST(Entry, BackspaceOnAnEmptyLineWithAnOperatorPendingShowsTheOperand) {
    EntryFixture f;
    f.state.op_mode = MODE_ALGEBRAIC;
    f.keys("2");
    apply_operator(f.state, Operator::ADD);
    f.keys("7<");
    EXPECT_EQ(f.state.entry_state, ENTRY_KEYING);
    edit_backspace(f.state);  // nothing keyed now
    EXPECT_EQ(f.state.entry_state, ENTRY_OPERATOR);
    EXPECT_EQ(f.state.op_top, 0);
    expect_packed_eq(display_value(f.state, false), packed(false, "2", 0));
}

TEST(Entry, ANewNumberAfterAResultFinishesTheCalculation) {
    EntryFixture f;
    f.state.entry_state = ENTRY_RESULT;
    f.state.value_top = 0;
    f.state.op_top = 0;
    f.keys("4");
    EXPECT_EQ(f.state.entry_state, ENTRY_KEYING);
    EXPECT_EQ(f.state.value_top, -1);
    EXPECT_EQ(f.state.op_top, -1);

    // The right operand of a waiting operator keeps the stacks.
    EntryFixture g;
    g.state.entry_state = ENTRY_OPERATOR;
    g.state.value_top = 0;
    g.state.op_top = 0;
    g.keys("4");
    EXPECT_EQ(g.state.value_top, 0);
    EXPECT_EQ(g.state.op_top, 0);
}

}  // namespace
