// Evaluation through the keys: the two display lines after key sequences in
// chain, algebraic and RPN modes (FIX 2, grouping on, as after a reset).
#include "scenario.h"

namespace {

constexpr std::uint8_t CHAIN = MODE_CHAIN;
constexpr std::uint8_t ALG = MODE_ALGEBRAIC;
constexpr std::uint8_t RPN = MODE_RPN;

// The same keys "2 + 3 * 4" give 14 in algebraic mode and 20 in chain mode. Powers group from the
// left, so "2 Y^X 3 Y^X 2" is 8 squared, 64, and not 2 to the 9th. An operator shows what can
// already be worked out: after "2 + 3 *" the sum must wait and 3 is shown, while after "2 * 3 +"
// the product is done and 6 is shown.
const ScenarioCase PRECEDENCE[] = {
    {"algebraic multiplies first", ALG, "2 + 3 * 4 =", "", "14.00"},
    {"chain goes left to right", CHAIN, "2 + 3 * 4 =", "", "20.00"},
    {"powers before products", ALG, "1 + 2 * 3 Y^X 2 =", "", "19.00"},
    {"equal powers from the left", ALG, "2 Y^X 3 Y^X 2 =", "", "64.00"},
    {"nCr before products", ALG, "2 * 5 nCr 2 =", "", "20.00"},
    {"products before sums, then the sum", ALG, "2 * 3 + 4 * 5 =", "", "26.00"},
    {"equal precedence from the left", ALG, "8 - 3 - 2 =", "", "3.00"},
    {"division from the left", ALG, "100 / 5 / 2 =", "", "10.00"},
    {"an operator shows its left operand", ALG, "2 + 3 *", "*", "3.00"},
    {"a pending sum shows on +", ALG, "2 * 3 +", "+", "6.00"},
    {"second operator replaces the first", ALG, "5 + * 3 =", "", "15.00"},
    {"replacing in chain mode", CHAIN, "5 - + 3 =", "", "8.00"},
    {"FIX 2 shows a third rounded", CHAIN, "1 / 3 =", "", "0.33"},
    {"grouped thousands", CHAIN, "1234 * 1000 =", "", "1,234,000.00"},
};

// A missing closing parenthesis is supplied by =, but a closing one with no partner is an error.
// The next key clears that error and is performed as well, so the 5 starts a new number.
const ScenarioCase PARENTHESES[] = {
    {"( after a number multiplies", ALG, "2 ( 3 + 4 ) =", "", "14.00"},
    {"( after a number multiplies in chain", CHAIN, "2 ( 3 + 4 ) =", "", "14.00"},
    {"parentheses change the order", ALG, "( 2 + 3 ) * 4 =", "", "20.00"},
    {"chain honours parentheses", CHAIN, "2 + ( 3 * 4 ) =", "", "14.00"},
    {"nested", ALG, "2 * ( 3 + ( 4 - 1 ) * 2 ) =", "", "18.00"},
    {"closing shows the inner value", ALG, "2 * ( 3 + 4 )", ")", "7.00"},
    {"= closes what is open", ALG, "( 1 + 2 =", "", "3.00"},
    {") without ( is an error", ALG, "1 + 2 )", "ER: Parenthesis", ""},
    {"the error goes with the next key", ALG, "1 + 2 ) 5", "", "5_"},
    {"too deep", ALG, "( ( ( ( ( ( ( ( ( ( ( ( ( (", "ER: Stack", ""},
};

// Percent depends on the pending operator. With plus or minus it is a share of the left operand,
// so "200 + 5 %" adds 10; in a product it is the plain fraction, so 300 * 0.05 = 15. Ans takes the
// place of a number being keyed and does not extend it.
const ScenarioCase RESULTS[] = {
    {"the result in X is reused", ALG, "1 + 2 = + 4 =", "", "7.00"},
    {"Ans 2 shows the previous result", ALG, "1 + 2 = + 4 = Down Down", "Ans 2", "3.00"},
    {"Ans recalls X", CHAIN, "6 = 2 * Ans =", "", "12.00"},
    {"Ans replaces a keyed number", CHAIN, "6 = 5 Ans", "", "6.00"},
    {"division by zero", CHAIN, "1 / 0 =", "ER: X/0", ""},
    {"zero by zero", ALG, "0 / 0 =", "ER: 0/0", ""},
    {"after an error the next key works", CHAIN, "1 / 0 = 5 + 1 =", "", "6.00"},
    {"overflow is an infinite result", CHAIN, "1E400 * 1E400 =", "ER: \x9F Result", ""},
    {"percent of a sum", CHAIN, "200 + 5 %", "%", "210.00"},
    {"percent of a sum, algebraic", ALG, "200 + 5 % =", "", "210.00"},
    {"percent of a difference", ALG, "200 - 5 % =", "", "190.00"},
    {"percent alone", CHAIN, "5 %", "%", "0.050"},  // small values: FIX counts significant digits
    {"percent in a product", ALG, "300 * 5 % =", "", "15.00"},
    {"+/- negates a result", CHAIN, "5 = chs", "", "-5.00"},
    {"+/- while keying", CHAIN, "5 chs", "", "-5_"},
    {"+/- of zero stays zero", CHAIN, "0 = chs", "", "0.00"},
};

// A function acts on the right operand alone: "1 + 4 X^2" shows 16, and the sum of 17 would come
// only with =. RND changes the value itself, so a third becomes 0.33 and three times that is 0.99.
// Results past the exponent limit of 499 are reported as infinite; e to the 1200 is about 1E521.
const ScenarioCase FUNCTIONS[] = {
    {"square root", CHAIN, "2 sqrt", "\x83", "1.41"},
    {"a function on the right operand", CHAIN, "2 + 9 sqrt =", "", "5.00"},
    {"a function result is an operand", ALG, "1 + 4 X^2", "X\xB2", "16.00"},
    {"square root of a negative", CHAIN, "4 chs sqrt", "ER: \x83(x<0)", ""},
    {"reciprocal", CHAIN, "4 1/X", "1/x", "0.25"},
    {"reciprocal of zero", CHAIN, "0 1/X", "ER: X/0", ""},
    {"ln of zero", CHAIN, "0 Ln", "ER: LN(0)", ""},
    {"e^x", CHAIN, "1 e^X", "e^x", "2.72"},
    {"e^x too large", CHAIN, "1200 e^X", "ER: \x9F Result", ""},
    {"0!", CHAIN, "0 !", "!", "1.00"},
    {"3!", CHAIN, "3 !", "!", "6.00"},
    {"69! is finite", CHAIN, "69 !", "!", nullptr},
    {"254! is too large", CHAIN, "254 !", "ER: \x9F Result", ""},
    {"(-1)! is a pole", CHAIN, "1 chs !", "ER: \x9F Result", ""},
    {"RND keeps the shown decimals", CHAIN, "1 / 3 = RND * 3 =", "", "0.99"},
    {"without RND the digits stay", CHAIN, "1 / 3 = * 3 =", "", "1.00"},
    {"nCr", CHAIN, "5 nCr 2 =", "", "10.00"},
    {"nPr", CHAIN, "5 nPr 2 =", "", "20.00"},
    {"nCr with n < k", CHAIN, "2 nCr 5 =", "ER: Invalid Input", ""},
    {"nPr of a fraction", ALG, "5.5 nPr 2 =", "ER: Invalid Input", ""},
};

// The first enter after a keyed number only completes it, and each further one pushes a copy. "5
// enter enter * *" therefore has two fives and then multiplies by the 0 below them, while three
// enters leave three fives and give 125. When the stack drops, T keeps its value: with 7 in Y, Z
// and T, adding four times to 1 gives 8, 15, 22 and 29.
const ScenarioCase RPN_CASES[] = {
    {"enter and add", RPN, "3 enter 4 +", "+", "7.00"},
    {"last X", RPN, "3 enter 4 + Ans", "", "4.00"},
    {"a failed division keeps Y and X", RPN, "1 enter 0 /", "ER: X/0", ""},
    {"... X is still 0", RPN, "1 enter 0 / 5 +", "+", "5.00"},
    {"... Y is still 1", RPN, "1 enter 0 / swap", "", "1.00"},
    {"= is enter", RPN, "6 = 7 *", "*", "42.00"},
    {"enter pushes a keyed number once", RPN, "5 enter enter * *", "*", "0.00"},
    {"enter duplicates X", RPN, "5 enter enter enter * *", "*", "125.00"},
    {"roll down", RPN, "1 enter 2 enter 3 rdown", "", "2.00"},
    {"swap", RPN, "1 enter 2 swap -", "-", "1.00"},
    {"percent keeps Y", RPN, "200 enter 5 %", "%", "10.00"},
    {"... Y is 200", RPN, "200 enter 5 % +", "+", "210.00"},
    {"y^x", RPN, "2 enter 10 Y^X", "y^x", "1,024.00"},
    {"nCr", RPN, "5 enter 2 nCr", "nCr", "10.00"},
    {"a function sets last X", RPN, "9 sqrt Ans *", "*", "27.00"},
    {"+/- does not set last X", RPN, "9 sqrt chs Ans", "", "9.00"},
    {"T is duplicated on drops", RPN, "7 enter enter enter 1 + + + +", "+", "29.00"},
    {"RCL + adds a memory to X", RPN, "2 STO 3 10 RCL + 3", nullptr, "12.00"},
    {"... and sets last X", RPN, "2 STO 3 10 RCL + 3 Ans", nullptr, "10.00"},
    {"RCL / by a zero memory fails", RPN, "10 RCL / 0", "ER: X/0", ""},
    {"... and keeps X", RPN, "10 RCL / 0 chs", nullptr, "-10.00"},
};

TEST(ScenariosEval, Precedence) { run_scenarios(PRECEDENCE); }
TEST(ScenariosEval, Parentheses) { run_scenarios(PARENTHESES); }
TEST(ScenariosEval, ResultsErrorsAndPercent) { run_scenarios(RESULTS); }
TEST(ScenariosEval, Functions) { run_scenarios(FUNCTIONS); }
TEST(ScenariosEval, Rpn) { run_scenarios(RPN_CASES); }

// STO Rand seeds from X: 0.5 and 0.25 shift out alike and so draw the same.
TEST(ScenariosEval, SeededRandomNumbersRepeat) {
    Scenario a(MODE_CHAIN), b(MODE_CHAIN);
    a.keys("0.5 = STO Rand Rand");
    b.keys("0.25 = STO Rand Rand");
    EXPECT_EQ(a.top(), "Random");
    EXPECT_EQ(a.bottom(), b.bottom());
    // The seeds are compared as well, because two different draws could look alike at two
    // decimals.
    EXPECT_EQ(a.state.rand_seed, b.state.rand_seed);

    Scenario c(MODE_CHAIN);
    c.keys("0.5 = STO Rand Rand Rand");
    // The second draw must move the seed on from where one draw left it.
    EXPECT_NE(c.state.rand_seed, a.state.rand_seed);
}

// A random number keyed into a pending calculation is its right operand:
// the seed 151 (from X = 0.5) draws 0.430520770198.
TEST(ScenariosEval, RandomAsAnOperand) {
    Scenario s(MODE_ALGEBRAIC);
    s.keys("0.5 = STO Rand 1 + Rand =");
    EXPECT_EQ(s.bottom(), "1.43");
    // 1.430520770198 has thirteen digits and is stored rounded to twelve, 1.43052077020. Seven of
    // them are in hi and the other five at the top of lo, with the exponent 0 below.
    EXPECT_EQ(s.state.reg_x.hi, 0x01430520u);
    EXPECT_EQ(s.state.reg_x.lo, 0x77020000u);
}

}  // namespace
