// Key sequences through the core's own screens: Mode, Math, Memory, Reset
// and self-test, with the two display lines they leave.
#include "scenario.h"

#include "calc/evaluation.h"
#include "menus/menu.h"

namespace {

// The flags that the settings number carries. Comparisons are limited to them, since keys may
// change other flags on the way.
constexpr std::uint32_t SETTING_FLAGS =
    FLAG_TVM_CANADA | FLAG_ANNUAL | FLAG_CAL_360 | FLAG_THOUSANDS | FLAG_DECIMAL_COMMA | FLAG_DATE_DMY;

// In Mode and Reset, up from the first row wraps to the last, which is the short way to the late
// rows. The Math list shows each function's value before it is chosen, and the next key may choose
// it and then act: "-30 Math down down down shift 7" takes ABS, 30, and then its sine, 0.50. A
// digit leaves the list without performing anything. The French name is split after \xE7 because a
// hex escape takes in every hex digit that follows it, and the next letter is an a.
const ScenarioCase CASES[] = {
    {"Mode opens on FIX", MODE_CHAIN, "Mode", "FIX", "2.00"},
    {"= steps FIX", MODE_CHAIN, "Mode =", "FIX", "3.000"},
    {"INPUT sets FIX", MODE_CHAIN, "Mode 4 input", "FIX", "4.0000"},
    {"FIX refuses 12", MODE_CHAIN, "Mode 12 input", "ER: Invalid Input", ""},
    {"FIX -1 means all digits", MODE_CHAIN, "Mode 1 chs input", "FIX", "-1"},
    {"= after all digits starts again at 0", MODE_CHAIN, "Mode 1 chs input =", "FIX", "0"},
    {"FIX refuses a fraction", MODE_CHAIN, "Mode 1.5 input", "ER: Invalid Input", ""},
    {"angle row", MODE_CHAIN, "Mode down", "Degree", ""},
    {"angle toggles", MODE_CHAIN, "Mode down input", "Radian", ""},
    {"date order row", MODE_CHAIN, "Mode down down input", "dd.mmyyyy", ""},
    {"radix row", MODE_CHAIN, "Mode down down down", "1.23", ""},
    {"grouping with the comma radix", MODE_CHAIN, "Mode down down down input down", "1.000,00", ""},
    {"grouping off", MODE_CHAIN, "Mode down down down down input", "1000.00", ""},
    {"chain to algebraic", MODE_CHAIN, "Mode up up up up up input", "Algebraic", ""},
    {"algebraic to RPN", MODE_CHAIN, "Mode up up up up up input input", "RPN", ""},
    {"RPN wraps to chain", MODE_CHAIN, "Mode up up up up up input input input", "Chain", ""},
    {"language row", MODE_CHAIN, "Mode up up up up input",
     "Fran\xE7"
     "ais",
     ""},
    {"day count row", MODE_CHAIN, "Mode up up up input", "Cal.360", ""},
    {"coupon row", MODE_CHAIN, "Mode up up input", "Semi-Annual", ""},
    {"TVM mode row", MODE_CHAIN, "Mode up", "TVM Standard", ""},
    {"TVM mode toggles", MODE_CHAIN, "Mode up input", "TVM Canada", ""},
    {"ON leaves Mode", MODE_CHAIN, "5 + 3 = Mode ON", "", "8.00"},

    {"Math opens on Trigonometry", MODE_CHAIN, "100 Math", "Trigonometry", ""},
    {"LOG shows log10 of the shown value", MODE_CHAIN, "100 Math down down down down", "LOG", "2.00"},
    {"LOG feeds +", MODE_CHAIN, "100 Math down down down down + 3 =", "", "5.00"},
    {"LOG feeds + in RPN", MODE_RPN, "5 enter 100 Math down down down down +", "+", "7.00"},
    {"INPUT chooses", MODE_CHAIN, "2.5 Math down down down down down down input", "", "0.50"},
    {"a digit leaves the list unperformed", MODE_CHAIN, "100 Math 7", "", "100_"},
    {"ABS", MODE_CHAIN, "-4 Math down down down =", "", "4.00"},
    {"IP of a result", MODE_CHAIN, "7 / 2 = Math down down down down down =", "", "3.00"},
    {"pi in a calculation", MODE_CHAIN, "2 * Math input input =", "", "6.28"},
    {"pi in RPN pushes after the keyed number", MODE_RPN, "2 Math input input *", "*", "6.28"},
    {"inverse sine in degrees", MODE_CHAIN, "0.5 Math input down =", "", "30.00"},
    {"hyperbolic sublist", MODE_CHAIN, "0 Math down input down =", "", "1.00"},
    {"failing row shows its error", MODE_CHAIN, "-1 Math down down down down", "LOG: ER: LN(x<0)", ""},
    {"choosing a failing row leaves the list", MODE_CHAIN, "-1 Math down down down down =", "", "-1_"},
    {"a shifted function key chooses and then acts", MODE_CHAIN, "-30 Math down down down shift 7", "SIN", "0.50"},
    {"probability rows are listed", MODE_CHAIN, "1 Math down down input", "LTND (Lower Tail Norm. Dist.)", "0.84"},

    {"Memory opens on Mem 1", MODE_CHAIN, "Memory", "Mem 1", "0.00"},
    {"INPUT stores X", MODE_CHAIN, "Memory 7 input", "Mem 1", "7.00"},
    {"Mem 0 is the tenth row", MODE_CHAIN, "4 STO 0 Memory up up up up up", "Mem 0", "4.00"},
    {"free pairs of an empty data area", MODE_CHAIN, "Memory up", "Memory", "50.00"},
    {"cash flows asks first", MODE_CHAIN, "Memory up up up up input", "Del.CF?", nullptr},
    {"ON cancels the question", MODE_CHAIN, "Memory up up up up input ON", "Cash Flow", "0.00"},
    {"leaving Memory returns to its menu and row", MODE_CHAIN, "selftest down down Memory ON", "Checksum", "0.000"},
    {"leaving Memory from the base menu", MODE_CHAIN, "5 = down down Memory ON", "", "5.00"},

    {"STO into a memory", MODE_CHAIN, "2.5 STO 3 RCL 3", "", "2.50"},
    {"STO * multiplies the memory", MODE_CHAIN, "2.5 STO 3 4 STO * 3", "", "4.00"},
    {"STO * result", MODE_CHAIN, "2.5 STO 3 4 STO * 3 RCL 3", "", "10.00"},
    {"STO / 0 keeps the memory", MODE_CHAIN, "6 STO 1 0 STO / 1", "ER: X/0", ""},
    {"RCL + in RPN", MODE_RPN, "5 STO 5 2 RCL + 5", "", "7.00"},
    {"RCL Mode", MODE_CHAIN, "RCL Mode", "", nullptr},
    {"STO Mode of 2 digits sets the decimals", MODE_CHAIN, "5 STO Mode", nullptr, "5.00000"},

    {"Reset opens on TVM", MODE_CHAIN, "Reset", "TVM", ""},
    {"Reset after STO opens on the memories", MODE_CHAIN, "STO Reset", "Mem. 0-9", ""},
    {"Reset from the self-test", MODE_CHAIN, "selftest Reset", "TVM", ""},
    {"memory reset", MODE_CHAIN, "5 STO 1 Reset down down down down down down down down down input", "Memory Reset",
     nullptr},
    {"TVM reset message", MODE_CHAIN, "Reset input", "TVMclr P/YR=12", nullptr},
    {"TVM reset with the comma radix", MODE_CHAIN, "Mode down down down input Reset input", "TVMclr P/YR=12", nullptr},
    {"Del.All? asks", MODE_CHAIN, "Reset up input", "Del.All?", nullptr},
    {"Del.All? ignores other keys", MODE_CHAIN, "Reset up input 5 + Mode up down = Math selftest", "Del.All?", nullptr},
    {"ON cancels Del.All?", MODE_CHAIN, "Reset up input ON", "All", ""},
    {"INPUT confirms Del.All?", MODE_CHAIN, "4 STO 2 Reset up input input", "All Reset", "0.00"},

    {"self-test version", MODE_CHAIN, "selftest up up", "SW Version", nullptr},
    {"self-test notice", MODE_CHAIN, "selftest up", nullptr, "2,048.00"},
    {"battery level", MODE_CHAIN, "selftest down down down", "Tst Battery", "3.000"},
};

TEST(ScenariosMenus, Table) { run_scenarios(CASES); }

}  // namespace

namespace {

TEST(ScenariosMenus, FixStepsThroughAllDecimalsAndWraps) {
    Scenario s;
    s.keys("Mode");
    // The start is FIX 2. Twelve steps pass 11, wrap to 0 and end on 2 again.
    const int expected[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2};
    for (int fix : expected) {
        s.keys("=");
        EXPECT_EQ(s.fix(), fix);
        EXPECT_EQ(s.top(), "FIX");
    }
}

TEST(ScenariosMenus, SettingsNumberAfterFullReset) {
    Scenario s;
    s.keys("RCL Mode");
    const PackedReal x = display_value(s.state, false);
    // lo comes first. hi holds the digits 1212111 after its sign digit, and lo holds 12102 and
    // then the exponent 11 (00B). Together they are the twelve-digit number 121211112102, whose
    // last two digits are the decimals, 02.
    const PackedReal expected{0x12102000u | 0x00Bu, 0x01212111u};  // 1.21211112102E11
    EXPECT_EQ(x.hi, expected.hi);
    EXPECT_EQ(x.lo, expected.lo);
}

TEST(ScenariosMenus, StoModeReadsTheSettingsBack) {
    Scenario s;
    // This is the number of a freshly reset calculator with only the decimals changed, from 02 to
    // 03, so the other settings must read back as they were.
    s.keys("121211112103 STO Mode");
    EXPECT_EQ(s.fix(), 3);
    EXPECT_EQ(s.state.op_mode, MODE_CHAIN);
    EXPECT_EQ(s.state.angle_mode, 1);
    EXPECT_TRUE(flag_test(s.state, FLAG_THOUSANDS));

    // Every field to its other value, then back through RCL and STO.
    s.keys("222122221311 STO Mode");
    // The last two digits, 11, are the decimals, and the 3 before them stands for RPN, the third
    // of the operating modes.
    EXPECT_EQ(s.fix(), 11);
    EXPECT_EQ(s.state.op_mode, MODE_RPN);
    EXPECT_EQ(s.state.angle_mode, 0);
    EXPECT_EQ(s.state.stat_mode, 1);
    EXPECT_EQ(s.state.regression_model, 1);
    EXPECT_TRUE(flag_test(s.state, FLAG_TVM_CANADA | FLAG_ANNUAL));
    EXPECT_TRUE(flag_test(s.state, FLAG_CAL_360));
    EXPECT_FALSE(flag_test(s.state, FLAG_THOUSANDS));
    EXPECT_TRUE(flag_test(s.state, FLAG_DECIMAL_COMMA));
    EXPECT_TRUE(flag_test(s.state, FLAG_DATE_DMY));
    const std::uint32_t flags = s.state.flags;
    s.keys("RCL Mode");
    // The mode and the decimals are spoiled by hand while the recalled number waits in X. Without
    // this the checks below would pass even if STO Mode did nothing.
    s.state.op_mode = MODE_CHAIN;
    fix_digits_set(s.state, 0);
    s.keys("STO Mode");
    EXPECT_EQ(s.state.op_mode, MODE_RPN);
    EXPECT_EQ(s.fix(), 11);
    EXPECT_EQ(s.state.flags & SETTING_FLAGS, flags & SETTING_FLAGS);
}

TEST(ScenariosMenus, StoModeOfOneDigitSetsOnlyTheDecimals) {
    Scenario s;
    s.state.language = 3;
    s.keys("2 STO Mode");
    EXPECT_EQ(s.fix(), 2);
    // FIX 2 is also the setting at the start, so the 7 is what shows that a single digit is taken
    // over.
    s.keys("7 STO Mode");
    EXPECT_EQ(s.fix(), 7);
    EXPECT_EQ(s.state.op_mode, MODE_CHAIN);
    EXPECT_EQ(s.state.angle_mode, 1);
    EXPECT_TRUE(flag_test(s.state, FLAG_THOUSANDS));
    // A fraction below 1 or a number of 13 digits changes nothing.
    s.keys("0.5 STO Mode");
    // The 7 from the last accepted number must still stand.
    EXPECT_EQ(s.fix(), 7);
}

TEST(ScenariosMenus, DateOrderSwapsStoredDates) {
    Scenario s;
    // 12.252008 (25 December 2008, month first) as a stored date.
    s.state.date_1 = PackedReal{0x80000001u, 0x71225200u};
    // The word lacks the leading 7 of a stored date, so the exchange of day and month must pass it
    // over.
    s.state.depr_start = PackedReal{0x00000000u, 0x01000000u};  // the month 1, no date
    s.keys("Mode down down input");
    EXPECT_TRUE(flag_test(s.state, FLAG_DATE_DMY));
    // Day and month are the four digits after the 7, and 1225 becomes 2512.
    EXPECT_EQ(s.state.date_1.hi, 0x72512200u);  // 25.122008
    // lo holds the last digit of the year and the exponent 1. It stays the same because 12 and 25
    // both have two digits before the point.
    EXPECT_EQ(s.state.date_1.lo, 0x80000001u);
    EXPECT_EQ(s.state.depr_start.hi, 0x01000000u);
    EXPECT_EQ(s.state.bond_settlement.hi, 0x71012008u);  // 1 January reads the same
    // Toggling back exchanges the digits again, so nothing is lost by going there and back.
    s.keys("input");
    EXPECT_EQ(s.state.date_1.hi, 0x71225200u);
}

TEST(ScenariosMenus, TvmCanadaStartsFromPyr) {
    Scenario s;
    s.state.tvm_pyr = packed_small_int(4);
    s.keys("Mode up input");
    EXPECT_TRUE(flag_test(s.state, FLAG_TVM_CANADA));
    // Switching to the Canadian mode copies P/YR into C/YR, so both begin at 4.
    EXPECT_EQ(s.state.tvm_cyr.hi, packed_small_int(4).hi);
    // A P/YR that differs from C/YR makes a copy on switching off visible: C/YR would become 6.
    s.state.tvm_pyr = packed_small_int(6);
    s.keys("input");  // switching off leaves C/YR alone
    EXPECT_EQ(s.state.tvm_cyr.hi, packed_small_int(4).hi);
}

TEST(ScenariosMenus, MemoryCountersAndDeletion) {
    Scenario s;
    // Cash flows and statistics entries share one area of 50 pairs, and 50 cash flows leave none
    // free. With 10 and 5 in use the same row shows 35.
    s.state.cf_count = 50;
    s.keys("Memory up");
    EXPECT_EQ(s.top(), "Memory");
    EXPECT_EQ(s.bottom(), "0.00");
    s.state.cf_count = 10;
    s.state.stat_count = 5;
    s.state.cf_inv_rate = packed_small_int(8);
    // The program row shows this last entry of prgm_start as the amount of program memory in use.
    s.state.prgm_start[10] = 37;
    s.keys("up");
    EXPECT_EQ(s.bottom(), "37.00");
    s.keys("down");
    EXPECT_EQ(s.bottom(), "35.00");
    // Counted from the row of free pairs, which the down key has just returned to.
    s.keys("up up up");
    EXPECT_EQ(s.top(), "Cash Flow");
    EXPECT_EQ(s.bottom(), "10.00");
    s.keys("input");
    EXPECT_EQ(s.top(), "Del.CF?");
    s.keys("input");
    EXPECT_EQ(s.state.cf_count, 0);
    EXPECT_EQ(s.state.cf_inv_rate.hi, 0u);
    // The deletion takes the cash flows and their interest rate and leaves the statistics entries
    // in the shared area.
    EXPECT_EQ(s.state.stat_count, 5);
    // The confirmation returns to the menu that Memory was entered from.
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

TEST(ScenariosMenus, ConfirmedDeletionReturnsToTheMenuBefore) {
    Scenario s;
    s.state.prgm_start[10] = 20;
    s.state.prgm_start[3] = 12;
    // Memory is entered from the second row of the self-test. Its second row from the end is the
    // programs, where the first input asks and the second deletes.
    s.keys("selftest down Memory up up input input");
    EXPECT_EQ(s.state.prgm_start[10], 0);
    EXPECT_EQ(s.state.prgm_start[3], 0);
    // Both the menu and the row in it are restored.
    EXPECT_EQ(s.top(), "Tst Keyboard");
}

TEST(ScenariosMenus, ResetMenuResetsTheApplicationRegisters) {
    Scenario s;
    s.state.bond_call = packed_small_int(5);
    flag_clear(s.state, FLAG_ANNUAL);
    s.keys("Reset down down down down input");
    EXPECT_EQ(s.top(), "Bond Reset");
    EXPECT_EQ(s.state.bond_call.hi, packed_small_int(100).hi);
    EXPECT_TRUE(flag_test(s.state, FLAG_ANNUAL));

    s.state.bs_stock = packed_small_int(5);
    // The Black-Scholes reset also clears results that were already calculated, not only the
    // inputs.
    s.state.results[1] = packed_small_int(5);
    s.keys("Reset up up up input");
    EXPECT_EQ(s.top(), "Black-Sholes");  // this reset stays in its menu
    EXPECT_EQ(s.state.bs_stock.hi, 0u);
    EXPECT_EQ(s.state.results[1].hi, 0u);

    // Reset opens on the row of the menu it is keyed in. Without leaving Black-Scholes first, the
    // eight downs below would be counted from its row and not from TVM.
    s.keys("ON");
    s.state.pct_periods = packed_small_int(9);
    s.state.brk_price = packed_small_int(9);
    s.keys("Reset down down down down down down down down input");
    EXPECT_EQ(s.top(), "%Calc Reset");
    EXPECT_EQ(s.state.pct_periods.hi, packed_small_int(1).hi);
    // %Calc shares this register with Breakeven, so its reset clears it too.
    EXPECT_EQ(s.state.brk_price.hi, 0u);
}

TEST(ScenariosMenus, PowerOnTextEditor) {
    Scenario s;
    s.keys("Mode up up up up Insert");
    EXPECT_EQ(s.top(), "");
    // Each INPUT adds an A, and up turns the last one into a B. Up and down step the last
    // character through the character codes, so three downs from B pass A and @ and reach the
    // question mark.
    s.keys("input input up");
    EXPECT_EQ(s.top(), "AB");
    s.keys("down down down");
    EXPECT_EQ(s.top(), "A?");
    // Here = removes the last character.
    s.keys("=");
    EXPECT_EQ(s.top(), "A");
    s.keys("= down");
    EXPECT_EQ(s.top(), "@");
    s.keys("up");
    EXPECT_EQ(s.top(), "A");
    // One A is there already, so seven more would make eight; the one too many is ignored.
    s.keys("input input input input input input input");
    EXPECT_EQ(s.top(), "AAAAAAA");  // seven characters at most
    s.keys("ON");
    EXPECT_EQ(s.state.current_menu, MENU_BASE);  // back to the menu Mode was entered from
}

TEST(ScenariosMenus, PowerOnTextCyclesThroughTheCharacterSet) {
    Scenario s;
    // The space is the lowest character of the cycle, so down wraps to 255 and up comes back from
    // there.
    std::strcpy(s.state.power_on_text, " ");
    s.keys("Mode up up up up Insert down");
    // The cast is needed where char is signed, since the character would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(s.state.power_on_text[0]), 255);
    s.keys("up");
    EXPECT_EQ(s.state.power_on_text[0], ' ');
    // The first ON leaves the editor; off and ON then switch the calculator off and on again,
    // which shows the text.
    s.keys("ON off ON");
    EXPECT_EQ(s.top(), " ");
}

TEST(ScenariosMenus, FunctionListKeepsShiftAndOff) {
    Scenario s;
    s.keys("9 Math shift");
    EXPECT_TRUE(flag_test(s.state, FLAG_SHIFT));
    s.keys("shift");  // shift shift cancels
    EXPECT_FALSE(flag_test(s.state, FLAG_SHIFT));
    EXPECT_EQ(s.top(), "Trigonometry");
    // Switching off and on returns to the open list, not to the base menu.
    s.keys("off ON");
    EXPECT_EQ(s.top(), "Trigonometry");
    s.keys("ON");
    EXPECT_EQ(s.top(), "");
    // The cursor shows that the 9 is still being keyed after the list was left.
    EXPECT_EQ(s.bottom(), "9_");
}

TEST(ScenariosMenus, IndicatorsFollowTheCurrentRow) {
    Scenario s;
    s.keys("Mode");
    EXPECT_TRUE(lcd_pixel(s.host.front, 399));
    EXPECT_TRUE(lcd_pixel(s.host.front, 359));
    s.keys("down");
    EXPECT_TRUE(lcd_pixel(s.host.front, 399));
    // The second pixel goes out as soon as the first row is left, while the first one stays lit.
    // On the last row of Memory both are dark.
    EXPECT_FALSE(lcd_pixel(s.host.front, 359));
    s.keys("ON Memory up");
    EXPECT_FALSE(lcd_pixel(s.host.front, 399));
    EXPECT_FALSE(lcd_pixel(s.host.front, 359));
}

}  // namespace
