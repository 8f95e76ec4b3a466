// The calculator's keys in the three modes: ON/CE in every entry state, the
// settings reset with a calculation waiting, the answer history, RPN rolls,
// Rand, the corners of parentheses and percent, and factorials by key.
#include "scenario.h"

namespace {

constexpr std::uint8_t CHAIN = MODE_CHAIN;
constexpr std::uint8_t ALG = MODE_ALGEBRAIC;
constexpr std::uint8_t RPN = MODE_RPN;

// A name with leading dots continues the thought of the case above, but the keys are always
// written out in full. ON takes back one step at a time: in "2 + 3 ON" it drops the 3 and shows
// 2.00 with the plus still waiting, so "5 =" gives 7. With no right operand, as in "2 + ON", it
// ends the calculation and X becomes 0. On a result it overwrites X without pushing: after "1 = 5
// + 3 = ON" the 8 is replaced by 0 and Ans 2 is still 1.
const ScenarioCase CLEAR_ENTRY[] = {
    {"ON drops the keyed right operand", ALG, "2 + 3 ON", "", "2.00"},
    {"... and the operator waits", ALG, "2 + 3 ON 5 =", "", "7.00"},
    {"ON drops a computed operand", ALG, "2 + 9 sqrt ON", "", "2.00"},
    {"... and the operator waits", ALG, "2 + 9 sqrt ON 4 =", "", "6.00"},
    {"ON with an operator waiting ends the calculation", ALG, "2 + ON", "", "0.00"},
    {"ON on a keyed number alone", CHAIN, "5 + 3 = 7 ON", "", "8.00"},
    {"ON on a result clears X", CHAIN, "5 + 3 = ON", "", "0.00"},
    {"... and the history keeps the results before", CHAIN, "1 = 5 + 3 = ON down down", "Ans 2", "1.00"},
    {"ON on a computed result with nothing pending", CHAIN, "9 sqrt ON", "", "0.00"},
    {"ON in RPN clears X", RPN, "5 enter 3 + ON", "", "0.00"},
    {"ON in RPN while keying", RPN, "5 enter 3 ON", "", "5.00"},
};

// The settings reset (chord 23) leaves no operation pending, even one that
// waits for its right operand.
const ScenarioCase SETTINGS_RESET[] = {
    {"a waiting operator is dropped", CHAIN, "7 + @23 + 2 =", "", "2.00"},
    {"... with parentheses open", ALG, "2 * ( 3 + @23 * 4 =", "", "0.00"},
    {"a keyed operand goes as well", ALG, "7 + 3 @23 + 2 =", "", "2.00"},
    {"X stays", CHAIN, "5 = 7 + @23", "", "5.00"},
};

// What a key does depends on what stands before it. An opening parenthesis multiplies after an
// operand, so "2 + 9 sqrt ( 2 )" is 2 + 3 * 2 = 8, but after a finished result it starts anew.
// Percent takes its base from the pending operation: in "200 + 10 * 5 %" that is the product, 0.5,
// and the sum is 200.5, while inside "( 100 + 5 % )" it is 100, which makes 105 and then 107. In
// "3 nCr 2 Y^X 2" the power comes first, and 3 nCr 4 is refused because k exceeds n.
const ScenarioCase HISTORY[] = {
    {"a function result enters the history", CHAIN, "5 = 9 sqrt down down", "Ans 2", "5.00"},
    {"Ans 3", CHAIN, "1 = 2 = 3 = down down down", "Ans 3", "1.00"},
    {"Ans 4", CHAIN, "1 = 2 = 3 = 4 = down down down down", "Ans 4", "1.00"},
    {"= on a result changes nothing", CHAIN, "5 + 3 = =", "", "8.00"},
    {"INPUT evaluates like =", ALG, "2 + 3 * 4 enter", "", "14.00"},
    {"( after a result does not multiply", CHAIN, "5 = ( 2 + 1 ) =", "", "3.00"},
    {"( after an operator", ALG, "2 * ( 3 + 4 ) =", "", "14.00"},
    {"( after a computed operand multiplies", ALG, "2 + 9 sqrt ( 2 ) =", "", "8.00"},
    {"( after a keyed operand, algebraic", ALG, "2 + 3 ( 4 ) =", "", "14.00"},
    {"( after a keyed operand, chain", CHAIN, "2 + 3 ( 4 ) =", "", "20.00"},
    {"a random number replaces a computed operand", ALG, "0.5 = STO Rand 2 + 9 sqrt Rand =", "", "2.43"},
    {"a random number after a result", CHAIN, "0.5 = STO Rand 7 = Rand down down", "Ans 2", "7.00"},
    {"RCL = recalls X", CHAIN, "6 = 2 + RCL = =", "", "8.00"},
    {"a recalled memory replaces the keyed number", CHAIN, "7 STO 1 5 + 4 RCL 1 =", "", "12.00"},
    {"nested parentheses in chain", CHAIN, "2 * ( 1 + ( 2 * 3 ) ) =", "", "14.00"},
    {"a closed parenthesis is an operand", ALG, "( 2 + 3 ) Y^X 2 =", "", "25.00"},
    {"an operator after ( replaces the one before", ALG, "2 * ( + 3 =", "", "5.00"},
    {"a ( with no room left is an error", ALG, "2 * ( ( ( ( ( ( ( ( ( ( ( ( (", "ER: Stack", ""},
    {"... which ends the calculation", ALG, "2 * ( ( ( ( ( ( ( ( ( ( ( ( ( 3 =", "", "3.00"},
    {"13 operands fit", ALG, "1 + ( 1 + ( 1 + ( 1 + ( 1 + ( 1 + 1 =", "", "7.00"},
    {"percent after a product chain", CHAIN, "50 * 2 + 10 %", "%", "110.00"},
    {"percent of a negative difference", CHAIN, "200 - 5 % =", "", "190.00"},
    {"percent of a pending product's operand", ALG, "200 + 10 * 5 % =", "", "200.50"},
    {"percent inside parentheses", ALG, "2 + ( 100 + 5 % ) =", "", "107.00"},
    {"powers before nCr", ALG, "2 Y^X 3 nCr 2 =", "", "28.00"},
    {"nCr on the power's result", ALG, "3 nCr 2 Y^X 2 =", "ER: Invalid Input", ""},
};

const ScenarioCase RPN_STACK[] = {
    {"roll down shows Y", RPN, "1 enter 2 enter 3 enter 4 rdown", "", "3.00"},
    {"roll down moves X to T", RPN, "1 enter 2 enter 3 enter 4 rdown rdown rdown rdown", "", "4.00"},
    {"Down rolls down", RPN, "1 enter 2 enter 3 enter 4 down", "", "3.00"},
    {"Up rolls up", RPN, "1 enter 2 enter 3 enter 4 up", "", "1.00"},
    {"Up then Down restores", RPN, "1 enter 2 enter 3 enter 4 up down", "", "4.00"},
    {"swap twice restores", RPN, "1 enter 2 swap swap -", "-", "-1.00"},
    {"last X after y^x", RPN, "2 enter 10 Y^X Ans", "", "10.00"},
    {"last X after percent keeps 5", RPN, "200 enter 5 % Ans", nullptr, nullptr},
    {"y^x order", RPN, "2 enter 3 Y^X", "y^x", "8.00"},
    {"nPr order", RPN, "5 enter 2 nPr", "nPr", "20.00"},
    {"subtraction order", RPN, "10 enter 4 -", "-", "6.00"},
    {"division order", RPN, "10 enter 4 /", "/", "2.50"},
    {"ENTER then a digit overwrites nothing", RPN, "3 enter 4 +", "+", "7.00"},
    {"Rand keeps a keyed number", RPN, "3 Rand swap", "", "3.00"},
    {"a failed function keeps X", RPN, "4 chs sqrt", "ER: \x83(x<0)", ""},
    {"... X is still -4", RPN, "4 chs sqrt chs", "", "4.00"},
    {"RCL replaces nothing in RPN", RPN, "7 STO 1 2 RCL 1 +", "+", "9.00"},
    {"Rand after a result lifts the stack", RPN, "0.5 enter STO Rand 4 enter 5 + Rand rdown", "", "9.00"},
    {"Up lifts T into X", RPN, "1 enter 2 up", "", "0.00"},
    {"... and X into Y", RPN, "1 enter 2 up swap", "", "2.00"},
    {"ENTER after INPUT duplicates X", RPN, "4 enter enter *", "*", "16.00"},
    {"last X after a function", RPN, "4 sqrt 1 + Ans", "", "1.00"},
    {"an infinite sum keeps the stack", RPN, "9.9E499 enter enter + chs", nullptr, "-9.90E499"},
};

// Fractions go through the gamma function: 0.5! is half the root of pi, 0.89, and (-0.5)! is the
// root of pi, 1.77. Negative whole numbers are poles and give the infinite result. 253! still fits
// below the exponent limit of 499. For nPr, k = n and k = n - 1 agree, since the last factor is 1.
// The failed "2 enter 5 nPr" is followed by a minus in the next case, and 2 - 5 = -3 proves that
// both operands stayed.
const ScenarioCase FACTORIALS[] = {
    {"half", CHAIN, "0.5 !", "!", "0.89"},
    {"negative half", CHAIN, "0.5 chs !", "!", "1.77"},
    {"10.3", CHAIN, "10.3 !", "!", "7,379,236.10"},
    {"253! is finite", CHAIN, "253 !", "!", "5.17E499"},
    {"-2 is a pole", CHAIN, "2 chs !", "ER: \x9F Result", ""},
    {"nCr with k = 0", CHAIN, "5 nCr 0 =", "", "1.00"},
    {"nPr with k = n", CHAIN, "5 nPr 5 =", "", "120.00"},
    {"nPr with k = n - 1", CHAIN, "5 nPr 4 =", "", "120.00"},
    {"nCr of a large n", CHAIN, "1E12 nCr 1 =", "ER: Invalid Input", ""},
    {"nCr of a negative", CHAIN, "5 nCr 1 chs =", "ER: Invalid Input", ""},
    {"nCr of 52 by 5", CHAIN, "52 nCr 5 =", "", "2,598,960.00"},
    {"nPr failed in RPN keeps the stack", RPN, "2 enter 5 nPr", "ER: Invalid Input", ""},
    {"... Y and X stay", RPN, "2 enter 5 nPr -", "-", "-3.00"},
};

TEST(ScenariosClearingAndStacks, ClearEntry) { run_scenarios(CLEAR_ENTRY); }
TEST(ScenariosClearingAndStacks, SettingsReset) { run_scenarios(SETTINGS_RESET); }
TEST(ScenariosClearingAndStacks, History) { run_scenarios(HISTORY); }
TEST(ScenariosClearingAndStacks, RpnStack) { run_scenarios(RPN_STACK); }
TEST(ScenariosClearingAndStacks, Factorials) { run_scenarios(FACTORIALS); }

}  // namespace
