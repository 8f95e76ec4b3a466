// The key table's wiring: each key reaches its operation and names it on the
// top line, in the three modes.
#include "scenario.h"

namespace {

// Runs key scripts through the calculator and compares the two display lines with the expected
// texts. Most of the work is in tables of cases, each giving a mode, a script and the expected top
// and bottom line, handed to run_scenarios. The remaining tests build a Scenario themselves
// because they need held keys, the random seed or the state's flags.
TEST(KeyTable, FunctionAndOperatorKeysInChainMode) {
    // An operator shows its name while the bottom line keeps the left operand, hence 2.00 after
    // y^x. Percent after + is taken of the first operand, 200 + 10 = 210. EEX with nothing keyed
    // supplies a mantissa of 1, and the trailing underscore marks a number still being keyed.
    const ScenarioCase cases[] = {
        {"square root (shift *)", MODE_CHAIN, "9 sqrt", "\x83", "3.00"},
        {"X^2 (shift 6)", MODE_CHAIN, "5 Shift 6", "X\xB2", "25.00"},
        {"1/X (shift -)", MODE_CHAIN, "4 Shift -", "1/x", "0.25"},
        {"factorial (shift 2)", MODE_CHAIN, "3 Shift 2", "!", "6.00"},
        {"y^x (shift 3)", MODE_CHAIN, "2 Shift 3", "y^x", "2.00"},
        {"y^x evaluated", MODE_CHAIN, "2 Shift 3 10 =", "", "1,024.00"},
        {"nPr (shift 0)", MODE_CHAIN, "5 Shift 0 2 =", "", "20.00"},
        {"nCr (shift .)", MODE_CHAIN, "5 Shift . 2 =", "", "10.00"},
        {"nCr names itself", MODE_CHAIN, "5 Shift .", "nCr", "5.00"},
        {"percent of a sum", MODE_CHAIN, "200 + 5 %", "%", "210.00"},
        {"sine in degrees (shift 7)", MODE_CHAIN, "30 Shift 7", "SIN", "0.50"},
        {"cosine (shift 8)", MODE_CHAIN, "0 Shift 8", "COS", "1.00"},
        {"tangent (shift 9)", MODE_CHAIN, "45 Shift 9", "TAN", "1.00"},
        {"ln (shift 4)", MODE_CHAIN, "1 Shift 4", "LN", "0.00"},
        {"e^x (shift 5)", MODE_CHAIN, "0 Shift 5", "e^x", "1.00"},
        {"RND shows no name", MODE_CHAIN, "1.23456 Shift +", "", "1.23"},
        {"operators name themselves", MODE_CHAIN, "7 /", "/", "7.00"},
        {"times", MODE_CHAIN, "7 *", "*", "7.00"},
        {"open parenthesis", MODE_CHAIN, "2 (", "(", "2.00"},
        {"implied product", MODE_CHAIN, "2 ( 3 + 4 ) =", "", "14.00"},
        {"close parenthesis", MODE_CHAIN, "( 3 + 4 )", ")", "7.00"},
        {"unmatched close", MODE_CHAIN, "1 + 2 )", "ER: Parenthesis", ""},
        {"INPUT evaluates like =", MODE_CHAIN, "2 + 3 Input", "", "5.00"},
        {"Ans recalls X (shift =)", MODE_CHAIN, "1 + 2 = 5 Shift =", "", "3.00"},
        {"RCL = recalls the row's value", MODE_CHAIN, "7 = 1 RCL =", "", "7.00"},
        {"+/- on a result negates it", MODE_CHAIN, "1 + 2 = +/-", "", "-3.00"},
        {"+/- while keying", MODE_CHAIN, "12 +/-", "", "-12_"},
        {"EEX (shift +/-)", MODE_CHAIN, "Shift +/- 5", "", "1E5_"},
        {"RCL names itself", MODE_CHAIN, "RCL", "RCL", nullptr},
        {"STO names itself (shift RCL)", MODE_CHAIN, "5 Shift RCL", "STO", nullptr},
        {"Random (shift 1)", MODE_CHAIN, "Shift 1", "Random", nullptr},
    };
    run_scenarios(cases);
}

TEST(KeyTable, AlgebraicAndRpnModes) {
    // The same keys 2 + 3 * 4 = give 2 + 12 = 14 with precedence and 5 * 4 = 20 in chain order. In
    // RPN, percent gives only the part, 5 % of 200 = 10, and Ans gives last X, the 4 that + used
    // up.
    const ScenarioCase cases[] = {
        {"algebraic precedence", MODE_ALGEBRAIC, "2 + 3 * 4 =", "", "14.00"},
        {"chain order", MODE_CHAIN, "2 + 3 * 4 =", "", "20.00"},
        {"RPN: INPUT is ENTER", MODE_RPN, "3 Input 4 +", "+", "7.00"},
        {"RPN: = is ENTER too", MODE_RPN, "3 = 4 *", "*", "12.00"},
        {"RPN: Ans recalls last X", MODE_RPN, "3 Input 4 + Shift =", "", "4.00"},
        {"RPN: ) swaps X and Y", MODE_RPN, "1 Input 2 )", "", "1.00"},
        {"RPN: ( rolls down", MODE_RPN, "1 Input 2 Input 3 (", "", "2.00"},
        {"RPN: percent of Y", MODE_RPN, "200 Input 5 %", "%", "10.00"},
    };
    run_scenarios(cases);
}

// Four decimals tell a rounded value from a rounded display: 1.23 shows as 1.2300, whereas an
// untouched 1.23456 would show as 1.2346.
TEST(KeyTable, RoundingKeyUsesTheShownDecimals) {
    Scenario s;
    // RND to 2 decimals; shift-shift then ends "the previous key was
    // shifted", so that held shift + 4 sets decimals instead of doing Ln.
    s.keys("1.23456 Shift + Shift Shift");
    s.host.hold(KEY_SHIFT);
    s.press(KEY_4);  // 4 decimals: the value itself was rounded
    s.host.release(KEY_SHIFT);
    EXPECT_EQ(s.bottom(), "1.2300");
}

// The first Shift 1 follows STO and stores X as the seed; the second draws from it. Equal seeds
// must therefore give equal numbers and equal seeds afterwards, and 0.7 must lead elsewhere than
// 0.5.
TEST(KeyTable, StoRandSeedsInsteadOfDrawing) {
    Scenario a;
    a.keys("0.5 STO Shift 1 Shift 1");
    Scenario b;
    b.keys("0.5 STO Shift 1 Shift 1");
    EXPECT_EQ(a.state.rand_seed, b.state.rand_seed);
    EXPECT_EQ(a.bottom(), b.bottom());
    EXPECT_EQ(a.top(), "Random");
    Scenario c;
    c.keys("0.7 STO Shift 1 Shift 1");
    EXPECT_NE(a.state.rand_seed, c.state.rand_seed);
}

TEST(KeyTable, EveryKeyClearsTheDisplayValidFlag) {
    Scenario s;
    for (KeyCode code : {KEY_5, 29, KEY_SHIFT, KEY_SHIFT_SHIFT, KEY_N, KEY_MATH, 200}) {
        SCOPED_TRACE(code);
        // The flag is set again before each code, so every key has to clear it by itself, even the
        // shift keys and codes that do no calculation.
        flag_set(s.state, FLAG_DISPLAY_VALID);
        key_press(s.state, code);
        EXPECT_FALSE(flag_test(s.state, FLAG_DISPLAY_VALID));
    }
}

}  // namespace
