// The reset menu: the row it opens on, what each row resets, its messages,
// the confirmations of the rows that lose data, and the full reset.
#include "scenario.h"

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "menus/menu.h"
#include "resets/reset_menu.h"
#include "state/number_slots.h"
#include "texts/texts.h"

namespace {

TEST(Reset, FirstRowFollowsTheMenuLeft) {
    struct Case {
        MenuKind kind;
        const char* label;
    };
    // Several kinds share a row: the two cash flow results and their editor open on "Cash Flow",
    // and five statistics kinds open on "Stats". The last three kinds, from AMORTIZATION on,
    // expect the TVM row, the same one that BASE gets.
    const Case cases[] = {
        {MenuKind::BASE, "TVM"},
        {MenuKind::ICONV, "IConv"},
        {MenuKind::IRR, "Cash Flow"},
        {MenuKind::NPV, "Cash Flow"},
        {MenuKind::CASH_FLOW_EDITOR, "Cash Flow"},
        {MenuKind::STATS_EDITOR, "Stats"},
        {MenuKind::STATS, "Stats"},
        {MenuKind::STATS_RESULTS, "Stats"},
        {MenuKind::PREDICTIONS, "Stats"},
        {MenuKind::SUMS, "Stats"},
        {MenuKind::BOND, "Bond"},
        {MenuKind::DATE, "Date"},
        {MenuKind::DEPRECIATION, "Depreciation"},
        {MenuKind::BREAKEVEN, "BrkEven"},
        {MenuKind::PERCENT, "%Calc"},
        {MenuKind::BLACK_SCHOLES, "Black-Sholes"},
        {MenuKind::PROGRAM_LIST, "Prgm"},
        {MenuKind::AMORTIZATION, "TVM"},
        {MenuKind::SELF_TEST, "TVM"},
        {MenuKind::PROGRAM_EDITOR, "TVM"},
    };
    const MenuTable& reset = menu_table(MenuId::RESET);
    for (const Case& c : cases) {
        const int row = reset_first_row(c.kind);
        // The range is checked with ASSERT because the row is used as an index two lines below. An
        // EXPECT would go on and read outside the rows.
        ASSERT_GE(row, 0);
        ASSERT_LT(row, reset.count());
        EXPECT_STREQ(text_english(reset.rows[static_cast<std::size_t>(row)].text), c.label)
            << "kind " << static_cast<int>(c.kind);
    }
}

TEST(Reset, TvmResetMessageUsesTheRadixMark) {
    Scenario s;
    s.state.tvm_pv = packed_small_int(100);
    flag_set(s.state, FLAG_BEGIN);
    // The first word is lo, with the exponent 1 in its low digits, and the second is hi, with the
    // digits 1.25, which gives 12.5. A fraction is needed here, since 12 would show no radix mark
    // in the message.
    s.state.tvm_pyr = PackedReal{0x00000001u, 0x01250000u};  // 12.5
    flag_set(s.state, FLAG_DECIMAL_COMMA);
    s.keys("Reset input");
    EXPECT_EQ(s.top(), "TVMclr P/YR=12,5");
    EXPECT_EQ(s.state.tvm_pv.hi, 0u);
    EXPECT_FALSE(flag_test(s.state, FLAG_BEGIN));
    // The periods come back as a fixed 12, not as a copy of P/YR. In
    // EachRowClearsOnlyItsOwnRegisters P/YR stays at 7 and amort_periods still changes.
    EXPECT_EQ(s.state.amort_periods.hi, packed_small_int(12).hi);
    EXPECT_EQ(s.state.tvm_pyr.hi, 0x01250000u);  // P/YR itself stays
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

TEST(Reset, ResetRowsAndTheirMessages) {
    struct Case {
        const char* keys;  // from the reset menu's first row (TVM)
        const char* message;
    };
    // The up keys wrap from the first row to the end of the menu, so four of them reach the
    // memories, the row that nine downs reach as well. The rows that ask before they delete are
    // left to other tests, and so is Black-Scholes, which does not return to the base menu.
    const Case cases[] = {
        {"down input", "IConv. Reset"},
        {"down down down down input", "Bond Reset"},
        {"down down down down down input", "Date Reset"},
        {"down down down down down down input", "Depreciation Reset"},
        {"down down down down down down down input", "Breakeven Reset"},
        {"down down down down down down down down input", "%Calc Reset"},
        {"up up up up input", "Memory Reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.state.tvm_iyr = packed_small_int(5);
        s.state.date_days = packed_small_int(5);
        s.state.depr_factor = packed_small_int(5);
        s.state.brk_fixed = packed_small_int(5);
        s.state.pct_old = packed_small_int(5);
        s.state.mem[9] = packed_small_int(5);
        s.state.bond_price = packed_small_int(5);
        // Reset is keyed from the base menu of a new Scenario, so it opens on TVM, and the downs
        // and ups of the case are counted from there.
        s.keys("Reset");
        s.keys(c.keys);
        EXPECT_EQ(s.top(), c.message);
        EXPECT_EQ(s.state.current_menu, MENU_BASE);
    }
}

// All four resets run on one record. Each returns to the base menu, so the next Reset opens on TVM
// again and its row count holds.
TEST(Reset, ResetsClearTheirRegisters) {
    Scenario s;
    s.state.tvm_iyr = packed_small_int(5);
    s.state.tvm_pyr = packed_small_int(4);
    s.keys("Reset down input");
    EXPECT_EQ(s.state.tvm_iyr.hi, 0u);
    EXPECT_EQ(s.state.tvm_pyr.hi, packed_small_int(12).hi);
    s.state.date_days = packed_small_int(5);
    s.state.date_2 = packed_small_int(5);
    s.keys("Reset down down down down down input");
    EXPECT_EQ(s.state.date_days.hi, 0u);
    // The date comes back as 1.012008, which is 1 January 2008, and not as zero. The leading 7 is
    // the digit that stored dates carry in front of their own digits.
    EXPECT_EQ(s.state.date_2.hi, 0x71012008u);
    s.state.depr_factor = packed_small_int(5);
    s.state.depr_method = 3;
    s.keys("Reset down down down down down down input");
    EXPECT_EQ(s.state.depr_factor.hi, packed_small_int(200).hi);
    EXPECT_EQ(s.state.depr_method, 0);
    s.state.mem[9] = packed_small_int(5);
    s.keys("Reset up up up up input");
    EXPECT_EQ(s.state.mem[9].hi, 0u);
}

// Each row of the reset menu, taken on a record whose registers all hold 7,
// changes the registers of its own application and no other (the memories
// and the applications' registers; the keys' own work may touch X and the
// stacks).
TEST(Reset, EachRowClearsOnlyItsOwnRegisters) {
    struct Case {
        const char* keys;  // from the reset menu's first row (TVM)
        std::set<std::string> changed;
    };
    // Some registers serve two rows: I/YR is reset by TVM and by IConv, and brk_cost and brk_price
    // by Breakeven and by %Calc. P/YR is missing from the TVM row because that reset keeps it. A
    // second input answers the question of a row that asks first, and the program row changes no
    // number register at all.
    const Case cases[] = {
        {"input", {"tvm_n", "tvm_iyr", "tvm_pv", "tvm_pmt", "tvm_fv", "amort_periods", "amort_start"}},
        {"down input", {"tvm_iyr", "iconv_eff", "tvm_pyr"}},
        {"down down input input", {"cf_inv_rate", "cf_per_year", "cf_safe_rate"}},
        {"down down down input input", {"pred_x", "pred_y"}},
        {"down down down down input",
         {"bond_settlement", "bond_maturity", "bond_price", "bond_yield", "bond_cpn", "bond_call"}},
        {"down down down down down input", {"date_1", "date_2", "date_days"}},
        {"down down down down down down input",
         {"depr_cost", "depr_salvage", "depr_year", "depr_life", "depr_start", "depr_factor"}},
        {"down down down down down down down input",
         {"brk_fixed", "brk_cost", "brk_price", "brk_profit", "brk_quantity"}},
        {"down down down down down down down down input",
         {"pct_markup_price", "pct_markup_cost", "pct_old", "pct_new", "pct_change", "pct_periods", "pct_total",
          "pct_part", "pct_part_total", "brk_cost", "brk_price"}},
        {"up up up up input", {"mem"}},
        {"up up up input", {"bs_stock", "bs_strike", "bs_rate", "bs_time", "bs_volatility", "bs_dividend", "results"}},
        {"up up input input", {}},
    };
    // The registers: the number fields from the memories on, but last X.
    const auto is_register = [](const NumberField& field) {
        // The test goes by the position in CalcState, so a number field declared before mem is
        // neither filled nor compared.
        return field.offset >= offsetof(CalcState, mem) && field.offset != offsetof(CalcState, last_x);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        for (const NumberField& field : NUMBER_FIELDS) {
            if (!is_register(field)) continue;
            PackedReal* slots = number_field_slots(s.state, field);
            // A reset shows up only if it leaves something other than 7. A register whose default
            // was 7 would be missing from the changed set.
            for (int i = 0; i < field.count; ++i) slots[i] = packed_small_int(7);
        }
        // One cash flow and one statistics entry give these two rows data to delete.
        s.state.cf_count = 1;
        s.state.stat_count = 1;
        // The copy is taken after the filling and before the first key, so a change made by
        // opening the menu would be found too.
        CalcState before = s.state;
        s.keys("Reset");
        s.keys(c.keys);
        std::set<std::string> changed;
        for (const NumberField& field : NUMBER_FIELDS) {
            // The size spans all elements of the field, so one changed memory is enough to put
            // "mem" into the set, and it appears there once.
            const std::size_t size = sizeof(PackedReal) * static_cast<std::size_t>(field.count);
            if (is_register(field) &&
                std::memcmp(number_field_slots(before, field), number_field_slots(s.state, field), size) != 0)
                changed.insert(field.name);
        }
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(Reset, StatisticsAskFirstAndClearTheirModes) {
    Scenario s;
    s.state.stat_count = 4;
    s.state.stat_mode = 2;
    s.state.regression_model = 5;
    s.keys("Reset down down down");
    EXPECT_EQ(s.top(), "Stats");
    EXPECT_EQ(s.bottom(), "4.00");
    s.keys("input");
    EXPECT_EQ(s.top(), "Del.Data?");
    // The first INPUT only asks; the four entries go with the second.
    EXPECT_EQ(s.state.stat_count, 4);
    s.keys("input");
    EXPECT_EQ(s.state.stat_count, 0);
    EXPECT_EQ(s.state.stat_mode, 0);
    EXPECT_EQ(s.state.regression_model, 0);
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

TEST(Reset, AllResetKeepsTheEmulatorFlag) {
    Scenario s;
    // This stores 9 in memory 4 and turns the angle mode from degrees (1) to radians (0), so the
    // full reset has both a register and a setting to put back.
    s.keys("9 STO 4 Mode down input ON");
    EXPECT_EQ(s.state.angle_mode, 0);
    s.keys("Reset up input");
    EXPECT_EQ(s.top(), "Del.All?");
    s.keys("input");
    EXPECT_EQ(s.top(), "All Reset");
    EXPECT_EQ(s.state.mem[4].hi, 0u);
    EXPECT_EQ(s.state.angle_mode, 1);
    EXPECT_TRUE(flag_test(s.state, FLAG_HOSTED));
    EXPECT_EQ(s.state.pending_action, ACTION_NONE);
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

TEST(Reset, ConfirmationBlocksAllButInputAndOn) {
    Scenario s;
    s.keys("Reset up input");
    const std::string bottom = s.bottom();
    for (KeyCode code = 0; code < KEY_CODE_COUNT; ++code) {
        // These two keys answer the question: INPUT would carry out the reset and ON would drop
        // it, so either would end the state under test.
        if (code == KEY_INPUT || code == KEY_ON) continue;
        s.press(code);
        // ASSERT stops at the first key that drops the question and prints its code. After that
        // the remaining keys would act on the menu and fail for no reason of their own.
        ASSERT_EQ(s.state.pending_action, action_slot(ActionId::RESET_ALL)) << code;
    }
    EXPECT_EQ(s.top(), "Del.All?");
    EXPECT_EQ(s.state.current_menu, menu_slot(MenuId::RESET));
    // Cancelling leads back to the row that asked, not to the base menu.
    s.keys("ON");
    EXPECT_EQ(s.state.pending_action, ACTION_NONE);
    EXPECT_EQ(s.top(), "All");
}

}  // namespace
