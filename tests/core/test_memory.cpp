// STO and RCL with the memories and register arithmetic, the settings as one
// number, and the counters of the shared data area.
#include "scenario.h"

#include "calc/evaluation.h"
#include "memory/memory_counts.h"
#include "settings/settings_number.h"

namespace {

// Stores and recalls through key scripts, and calls the counting and settings functions directly
// on a bare CalcState. The settings travel as one twelve-digit number: one test reads its digits
// out of the packed form, and others send numbers back in with STO Mode. SETTING_FLAGS gathers the
// flags that such a number can change, so a test can compare them and ignore the rest.
constexpr std::uint32_t SETTING_FLAGS =
    FLAG_TVM_CANADA | FLAG_ANNUAL | FLAG_CAL_360 | FLAG_THOUSANDS | FLAG_DECIMAL_COMMA | FLAG_DATE_DMY;

// Several cases look at what a refused step leaves behind: 9E499 * 10 is out of range, so Mem 7
// keeps 9E499. RCL after an operator replaces the operand, 2 + 3 = 5 and not 2 + 7. After 10 RCL *
// 5 last X is 10, the value before the product.
const ScenarioCase CASES[] = {
    {"STO + adds", MODE_CHAIN, "10 STO 7 2.5 STO + 7 RCL 7", "", "12.50"},
    {"STO - subtracts", MODE_CHAIN, "10 STO 7 2.5 STO - 7 RCL 7", "", "7.50"},
    {"STO / divides", MODE_CHAIN, "10 STO 7 4 STO / 7 RCL 7", "", "2.50"},
    {"STO * leaves X", MODE_RPN, "3 STO 2 4 STO * 2", "", "4.00"},
    {"a failing STO / keeps the memory", MODE_CHAIN, "10 STO 7 0 STO / 7 RCL 7", "", "10.00"},
    {"an overflowing STO * keeps the memory", MODE_CHAIN, "9E499 STO 7 10 STO * 7", "ER: \x9F Result", ""},
    {"and the memory is unchanged", MODE_CHAIN, "9E499 STO 7 10 STO * 7 RCL 7", "", "9.00E499"},
    {"RCL replaces the shown operand", MODE_CHAIN, "3 STO 5 2 + 7 RCL 5 =", "", "5.00"},
    {"RCL - in RPN", MODE_RPN, "3 STO 5 10 RCL - 5", "", "7.00"},
    {"RCL / in RPN", MODE_RPN, "4 STO 5 10 RCL / 5", "", "2.50"},
    {"RCL * in RPN sets last X", MODE_RPN, "4 STO 5 10 RCL * 5 Ans", "", "10.00"},
    {"RCL / 0 in RPN keeps X", MODE_RPN, "0 STO 5 10 RCL / 5", "ER: X/0", ""},
    {"another key cancels STO", MODE_CHAIN, "6 STO 1 7 STO sqrt 4 RCL 4", "", "0.00"},
    {"STO of a row without value stores nothing", MODE_CHAIN, "8 STO 1 Mode down STO 1 ON RCL 1", "", "8.00"},
};

TEST(Memory, StoRclTable) { run_scenarios(CASES); }

// A cash flow and a statistics entry each take one pair out of 50: with 20 and 10 in use, 50 - 20
// - 10 = 20 remain.
TEST(Memory, FreePairsOfTheSharedDataArea) {
    CalcState state{};
    state.data_capacity = DATA_AREA_SLOTS;
    EXPECT_EQ(data_free_pairs(state), 50);
    state.cf_count = 20;
    state.stat_count = 10;
    EXPECT_EQ(data_free_pairs(state), 20);
    state.cf_count = 50;
    state.stat_count = 0;
    EXPECT_EQ(data_free_pairs(state), 0);
    state.stat_count = 3;  // more than the area holds: none free, never negative
    EXPECT_EQ(data_free_pairs(state), 0);
    state.data_capacity = 250;  // a damaged record still counts 100 slots at most
    state.cf_count = 0;
    state.stat_count = 0;
    EXPECT_EQ(data_free_pairs(state), 50);
}

TEST(Memory, SettingsNumberDigits) {
    CalcState state{};
    state_full_reset(state, false);
    // Reads the packed number without converting it, so every digit is exact.
    auto digits = [&] {
        const PackedReal v = settings_to_number(state);
        // hi is widened before the shift, as shifting a 32-bit value by 32 is undefined.
        const std::uint64_t word = (std::uint64_t{v.hi} << 32) | v.lo;
        EXPECT_EQ(word & 0xFFF, 11u);  // always twelve integer digits
        char text[13];
        // Each digit is four bits, the first at bit 56 and the twelfth at 56 - 44 = 12, just above
        // the exponent in the low twelve bits.
        for (int i = 0; i < 12; ++i) text[i] = static_cast<char>('0' + ((word >> (56 - 4 * i)) & 0xF));
        text[12] = '\0';
        return std::string(text);
    };
    EXPECT_EQ(digits(), "121211112102");
    // The last two digits hold the decimals: 2 is written as 02, 10 as 10, and -1, all digits, as
    // 13.
    fix_digits_set(state, -1);
    EXPECT_EQ(digits(), "121211112113");
    state.op_mode = MODE_RPN;
    state.angle_mode = 0;
    // Written one higher, 2 becomes 3 and the model's 6 becomes 7.
    state.stat_mode = 2;
    state.regression_model = 6;
    flag_set(state, FLAG_TVM_CANADA | FLAG_DATE_DMY);
    fix_digits_set(state, 10);
    EXPECT_EQ(digits(), "221212731310");
}

// 0.5 and -0.25 have no integer digits and 1E12 has thirteen, so none can be a settings number,
// and the whole number is ignored.
TEST(Memory, StoModeIgnoresUnsuitableNumbersAndFields) {
    Scenario s;
    const std::uint32_t flags = s.state.flags;
    for (const char* number : {"0.5", "-0.25", "1E12"}) {
        s.keys(number);
        s.keys("STO Mode");
        EXPECT_EQ(s.fix(), 2) << number;
        EXPECT_EQ(s.state.flags & SETTING_FLAGS, flags & SETTING_FLAGS) << number;
    }
    // Fields out of their range keep their setting: 9 everywhere, decimals 99.
    s.keys("999999999999 STO Mode");
    EXPECT_EQ(s.fix(), 2);
    EXPECT_EQ(s.state.op_mode, MODE_CHAIN);
    EXPECT_EQ(s.state.angle_mode, 1);
    EXPECT_EQ(s.state.flags & SETTING_FLAGS, flags & SETTING_FLAGS);
    // 12 in the decimals means all digits.
    s.keys("12 STO Mode");
    EXPECT_EQ(s.fix(), -1);
}

// 2 + 3 leaves an operator and its operand waiting. Both tops must return to -1, which means
// empty, because RPN has no = to finish them.
TEST(Memory, StoModeIntoRpnLeavesNoPendingWork) {
    Scenario s;
    s.keys("2 + 3");
    s.keys("111111113102 STO Mode");
    EXPECT_EQ(s.state.op_mode, MODE_RPN);
    EXPECT_EQ(s.state.op_top, -1);
    EXPECT_EQ(s.state.value_top, -1);
}

}  // namespace
