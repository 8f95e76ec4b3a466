// The calculator's record: start, resets, loading, flag word.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "decimal/bcd_convert.h"

namespace {

// Checks how the calculator's record is started, reset and repaired, and how its flag word is
// changed. A test that needs a record builds its own zeroed BlankState, writes telling values into
// it, runs one of the state functions and reads the fields back. What a function must leave alone
// is therefore checked as closely as what it must set. The expected flag word is mostly compared
// as a whole, so a bit left over or added by mistake fails too. The small helpers below supply
// expected values and compare packed numbers bit by bit.
struct BlankState {
    CalcState state;
    BlankState() { std::memset(static_cast<void*>(&state), 0, sizeof state); }
};

// Compares the stored bits, not the numeric value, so two encodings of the same number count as
// different.
bool same(PackedReal a, PackedReal b) { return a.lo == b.lo && a.hi == b.hi; }

// Builds the expected value through BcdReal and bcd_pack, a separate route from packed_small_int,
// so the two can be checked against each other.
PackedReal packed_int(int n) {
    BcdReal r;
    bcd_from_int(n, r);
    return bcd_pack(r);
}

// Day and month are both 1, so the value reads the same in either date order.
constexpr PackedReal DATE_2008{0, 0x71012008u};

TEST(CalcState, SmallIntegersPackLikeTheArithmetic) {
    // Covers zero, both signs, the steps in digit count (9 to 10, 99 to 100) and trailing zeros,
    // where two packing routes could differ in normalising.
    for (int n : {0, 1, 2, 9, 10, 11, 12, 99, 100, 200, 999, -1, -12, -100}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(same(packed_small_int(n), packed_int(n)));
        // 777 is the fallback result and is not in the list, so getting it back can only mean that
        // the conversion was refused.
        EXPECT_EQ(packed_to_small_int(packed_small_int(n), 777), n);
    }
    // The leading digit sits in the second hex digit of the high word, so 5 with exponent -1 is
    // 0.5.
    BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
    EXPECT_EQ(packed_to_small_int(bcd_pack(half), 777), 777);  // a fraction
    EXPECT_EQ(packed_to_small_int(packed_int(12345), 777), 777);  // too large
    EXPECT_EQ(packed_to_small_int(PACKED_NO_VALUE, 777), 777);  // no number
}

TEST(CalcState, FixDigitsReadsOnlyItsRange) {
    BlankState b;
    for (int n = -1; n <= 11; ++n) {
        fix_digits_set(b.state, n);
        EXPECT_EQ(fix_digits_get(b.state), n);
    }
    // Written past fix_digits_set to plant 12, the first value above the accepted range of -1 to
    // 11; reading it must give the default of 2.
    b.state.fix_digits = packed_small_int(12);
    EXPECT_EQ(fix_digits_get(b.state), 2);
    b.state.fix_digits = PACKED_NO_VALUE;
    EXPECT_EQ(fix_digits_get(b.state), 2);
}

TEST(CalcState, WrongMarkerGivesTheFullReset) {
    BlankState b;
    CalcState& s = b.state;
    // Neither the valid marker nor the one just below it, so nothing in the record may be kept.
    s.validity_marker = 0x1234;
    s.reg_x = packed_small_int(7);
    s.mem[3] = packed_small_int(5);
    s.prgm_memory[10] = 0x55;
    flag_set(s, FLAG_HOSTED | FLAG_DECIMAL_COMMA | FLAG_RCL);
    state_start(s);

    EXPECT_EQ(s.validity_marker, STATE_VALID_MARKER);
    EXPECT_EQ(fix_digits_get(s), 2);
    EXPECT_EQ(s.op_mode, MODE_CHAIN);
    EXPECT_EQ(s.angle_mode, 1);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.contrast, 5);
    EXPECT_EQ(s.data_capacity, 100);
    EXPECT_STREQ(s.message, "All Reset");
    EXPECT_EQ(s.flags, FLAG_THOUSANDS | FLAG_ANNUAL);  // the shell's reset drops FLAG_HOSTED
    EXPECT_EQ(s.entry_state, ENTRY_MENU_VALUE);
    // A top index of -1 means empty; 0 would already name an entry.
    EXPECT_EQ(s.value_top, -1);
    EXPECT_EQ(s.op_top, -1);
    EXPECT_EQ(s.edit_fraction_digits, EDIT_NO_RADIX);
    EXPECT_TRUE(same(s.reg_x, PACKED_ZERO));
    EXPECT_TRUE(same(s.mem[3], PACKED_ZERO));
    EXPECT_EQ(s.prgm_memory[10], 0);

    // The application registers' reset values.
    EXPECT_TRUE(same(s.tvm_pyr, packed_int(12)));
    EXPECT_TRUE(same(s.tvm_cyr, packed_int(12)));
    EXPECT_TRUE(same(s.amort_periods, packed_int(12)));
    EXPECT_TRUE(same(s.amort_start, packed_int(1)));
    EXPECT_TRUE(same(s.bond_settlement, DATE_2008));
    EXPECT_TRUE(same(s.bond_maturity, DATE_2008));
    EXPECT_TRUE(same(s.bond_call, packed_int(100)));
    EXPECT_TRUE(same(s.date_1, DATE_2008));
    EXPECT_TRUE(same(s.date_2, DATE_2008));
    EXPECT_TRUE(same(s.depr_life, packed_int(1)));
    EXPECT_TRUE(same(s.depr_year, packed_int(1)));
    EXPECT_TRUE(same(s.depr_start, packed_int(1)));
    EXPECT_TRUE(same(s.depr_factor, packed_int(200)));
    EXPECT_TRUE(same(s.pct_periods, packed_int(1)));
    EXPECT_TRUE(same(s.cf_per_year, packed_int(1)));
}

TEST(CalcState, DateResetValueIsTheFirstOfJanuary2008) {
    const BcdReal d = bcd_unpack(DATE_2008);
    EXPECT_EQ(d.kind, KIND_DATE);
    EXPECT_EQ(d.exponent, 0);
    // The leading 7 of the packed high word is gone from the mantissa, which starts with 0 there;
    // the kind is reported separately.
    EXPECT_EQ(bcd_mantissa(d), 0x0101200800000000ull);  // 1.012008
}

TEST(CalcState, MarkerOneBelowIsRaisedAndRegistersKept) {
    BlankState b;
    CalcState& s = b.state;
    // One below the valid marker is the case where registers survive the start, unlike the
    // arbitrary marker in the test above.
    s.validity_marker = STATE_VALID_MARKER - 1;
    s.mem[2] = packed_small_int(42);
    s.tvm_pv = packed_small_int(-100);
    s.reg_x = packed_small_int(9);
    s.last_x = packed_small_int(8);
    s.reserved_14 = 0x77;
    flag_set(s, FLAG_STO | FLAG_BEGIN | FLAG_SHIFT | FLAG_TVM_SEQUENCE);
    state_start(s);

    EXPECT_EQ(s.validity_marker, STATE_VALID_MARKER);
    EXPECT_TRUE(same(s.mem[2], packed_small_int(42)));
    EXPECT_TRUE(same(s.tvm_pv, packed_small_int(-100)));
    EXPECT_TRUE(same(s.reg_x, PACKED_ZERO));  // the stack starts at 0
    EXPECT_TRUE(same(s.last_x, PACKED_ZERO));
    EXPECT_EQ(s.reserved_14, 0);
    // Equality also shows that this path does not add FLAG_THOUSANDS and FLAG_ANNUAL, as the full
    // reset does.
    EXPECT_EQ(s.flags, FLAG_BEGIN);  // prefixes cleared, settings kept
    EXPECT_EQ(s.message[0], '\0');
}

TEST(CalcState, FullResetKeepsHostedOnlyWhenAsked) {
    for (bool keep : {true, false}) {
        BlankState b;
        state_start(b.state);
        // Set only after state_start, because a start that ends in the full reset drops this flag.
        flag_set(b.state, FLAG_HOSTED);
        state_full_reset(b.state, keep);
        EXPECT_EQ(flag_test(b.state, FLAG_HOSTED), keep);
    }
    BlankState b;
    state_start(b.state);
    state_full_reset(b.state, true);  // not hosted before: stays so
    EXPECT_FALSE(flag_test(b.state, FLAG_HOSTED));
}

TEST(CalcState, SettingsResetLeavesRegistersAlone) {
    BlankState b;
    CalcState& s = b.state;
    state_start(s);
    s.reg_x = packed_small_int(3);
    s.reg_t = packed_small_int(4);
    s.mem[0] = packed_small_int(5);
    s.op_mode = MODE_RPN;
    s.language = 2;
    s.angle_mode = 0;
    fix_digits_set(s, -1);
    s.reserved_14 = 9;
    flag_set(s, FLAG_DATE_DMY | FLAG_CAL_360 | FLAG_DECIMAL_COMMA | FLAG_THOUSANDS | FLAG_BEGIN | FLAG_RCL |
                    FLAG_TVM_CANADA);
    state_reset_settings(s);

    EXPECT_TRUE(same(s.reg_x, packed_small_int(3)));
    EXPECT_TRUE(same(s.reg_t, packed_small_int(4)));
    EXPECT_TRUE(same(s.mem[0], packed_small_int(5)));
    // The settings reset leaves this field alone, whereas the start with a marker one below clears
    // it.
    EXPECT_EQ(s.reserved_14, 9);
    EXPECT_EQ(s.op_mode, MODE_CHAIN);
    EXPECT_EQ(s.language, 0);
    EXPECT_EQ(s.angle_mode, 1);
    EXPECT_EQ(fix_digits_get(s), 2);
    // Of the seven flags set above, only FLAG_BEGIN and FLAG_TVM_CANADA survive; FLAG_THOUSANDS
    // goes, although the full reset turns it on.
    EXPECT_EQ(s.flags, FLAG_BEGIN | FLAG_TVM_CANADA | FLAG_ANNUAL);  // FLAG_ANNUAL from the start
    EXPECT_EQ(s.entry_state, ENTRY_MENU_VALUE);
}

TEST(CalcState, LoadingKeepsTheFileButNotTheMenuReferences) {
    BlankState b;
    CalcState& s = b.state;
    state_start(s);
    s.current_menu = 17;
    s.previous_menu = 9;
    s.menu_item = 3;
    s.pending_action = 4;
    s.reg_y = packed_small_int(6);
    s.entry_state = ENTRY_KEYING;
    s.edit_digit_count = 3;
    s.edit_mantissa = 0x123;
    s.value_top = 1;
    s.op_top = 0;
    // Each entry takes two slots, so 2 * (30 + 20) = 100 fills the capacity exactly: the largest
    // counts that loading must not cut.
    s.cf_count = 30;
    s.stat_count = 20;
    s.prgm_start[1] = 12;
    for (int i = 2; i < 11; ++i) s.prgm_start[i] = 40;
    flag_set(s, FLAG_STO);
    state_after_load(s);

    EXPECT_EQ(s.current_menu, MENU_BASE);
    EXPECT_EQ(s.previous_menu, MENU_BASE);
    EXPECT_EQ(s.menu_item, 0);
    EXPECT_EQ(s.pending_action, ACTION_NONE);
    EXPECT_TRUE(same(s.reg_y, packed_small_int(6)));
    EXPECT_EQ(s.entry_state, ENTRY_KEYING);
    EXPECT_EQ(s.edit_digit_count, 3);
    EXPECT_EQ(s.edit_mantissa, 0x123u);
    EXPECT_EQ(s.value_top, 1);
    EXPECT_EQ(s.op_top, 0);
    EXPECT_TRUE(flag_test(s, FLAG_STO));
    EXPECT_EQ(s.cf_count, 30);  // a full data area is sound
    EXPECT_EQ(s.stat_count, 20);
    EXPECT_EQ(s.prgm_start[1], 12);
    EXPECT_EQ(s.prgm_start[10], 40);
}

TEST(CalcState, LoadingRepairsIndicesAndTextsOutOfRange) {
    BlankState b;
    CalcState& s = b.state;
    // With 0x7F in every byte no text has a terminator, and signed indices come out large and
    // positive rather than negative.
    std::memset(static_cast<void*>(&s), 0x7F, sizeof s);  // a damaged file
    state_after_load(s);
    EXPECT_EQ(s.value_top, -1);
    EXPECT_EQ(s.op_top, -1);
    EXPECT_LE(s.edit_digit_count, EDIT_MAX_DIGITS);
    EXPECT_LE(s.entry_state, ENTRY_MENU_VALUE);
    // strnlen returns the field size when it finds no terminator, so a strictly smaller result
    // proves that the text ends inside its field.
    EXPECT_LT(strnlen(s.top_text, TOP_TEXT_SIZE), static_cast<std::size_t>(TOP_TEXT_SIZE));
    EXPECT_LT(strnlen(s.bottom_text, BOTTOM_TEXT_SIZE), static_cast<std::size_t>(BOTTOM_TEXT_SIZE));
    EXPECT_LT(strnlen(s.message, MESSAGE_SIZE), static_cast<std::size_t>(MESSAGE_SIZE));
    EXPECT_LT(strnlen(s.power_on_text, POWER_ON_TEXT_SIZE), static_cast<std::size_t>(POWER_ON_TEXT_SIZE));
    EXPECT_LE(s.data_capacity, DATA_AREA_SLOTS);
    // The counts must fit together, not just singly, since both lists share the one data area.
    EXPECT_LE(2 * (s.cf_count + s.stat_count), s.data_capacity);
    for (std::uint16_t start : s.prgm_start) EXPECT_LE(start, PRGM_MEMORY_SIZE);
}

TEST(CalcState, FlagChangesFromTwoThreadsAreNotLost) {
    BlankState b;
    CalcState& s = b.state;
    constexpr int ROUNDS = 200000;
    std::thread window([&] {
        // The last round has i = 199999, which is odd, so this thread finishes by clearing
        // FLAG_SHIFT.
        for (int i = 0; i < ROUNDS; ++i) flag_assign(s, FLAG_SHIFT, (i & 1) == 0);
    });
    // Works on other bits of the same word. If a change were a separate read and write, one thread
    // could store back a stale copy and undo the other's bit.
    for (int i = 0; i < ROUNDS; ++i) {
        flag_set(s, FLAG_DISPLAY_VALID);
        flag_clear(s, FLAG_DISPLAY_VALID);
        flag_set(s, FLAG_RCL);
    }
    // Joining first makes sure that the window thread's writes are finished and visible before the
    // word is read.
    window.join();
    // The window thread's last write cleared FLAG_SHIFT; no other bit may
    // have been lost or resurrected by a torn read-modify-write.
    EXPECT_EQ(s.flags, FLAG_RCL);
}

TEST(CalcState, TextsAreCutToTheirField) {
    char field[8];
    // Eight bytes hold seven characters and the terminator, so the nine-character text loses its
    // last two.
    state_set_text(field, sizeof field, "Power on!");
    EXPECT_STREQ(field, "Power o");
    // A shorter text over a longer one must end at its own terminator, with no tail of the old
    // text showing.
    state_set_text(field, sizeof field, "ok");
    EXPECT_STREQ(field, "ok");
}

}  // namespace
