// Number entry through the keys: the number line while keying, the value a
// keyed number becomes, and backspace in its three roles (undo a key, show
// the pending operand again, reopen a shown result).
#include "scenario.h"

namespace {

constexpr std::uint8_t CHAIN = MODE_CHAIN;
constexpr std::uint8_t ALG = MODE_ALGEBRAIC;
constexpr std::uint8_t RPN = MODE_RPN;

// The limit of 499 applies to the value and not to the exponent as keyed. "0.001 EEX 4 9 9" is
// accepted because it is worth 1E496, while with 1000 in front the last 9 is refused, since the
// value would be 1E502. Turning a sign can still pass the limit, and that is found only when the
// number is completed: too large is an error that leaves X alone, too small becomes 0. At most
// twelve digits are taken, and the radix mark is not counted.
const ScenarioCase KEYING[] = {
    {"digits with the cursor", CHAIN, "1 2 3", "", "123_"},
    {"grouping while keying", CHAIN, "1234567.5", "", "1,234,567.5_"},
    {"the 13th digit is ignored", CHAIN, "1 2 3 4 5 6 7 8 9 0 1 2 3", "", "123,456,789,012_"},
    {"the radix mark is no digit", CHAIN, "1 2 3 4 5 6 . 7 8 9 0 1 2 3", "", "123,456.789012_"},
    {"a leading zero stays", CHAIN, "0 7", "", "07_"},
    {"... and is not repeated", CHAIN, "0 0 0", "", "0_"},
    {"... and does not count", CHAIN, "0 7 =", "", "7.00"},
    {"radix first keys the zero", CHAIN, ". 5", "", "0.5_"},
    {"a second radix mark does nothing", CHAIN, "1 . . 5", "", "1.5_"},
    {"EEX alone keys the 1", CHAIN, "EEX 5", "", "1E5_"},
    {"exponent sign", CHAIN, "2 EEX 3 chs", "", "2E-3_"},
    {"the exponent's value", CHAIN, "2 EEX 3 chs =", "", "0.0020"},
    {"exponent past 499 refused", CHAIN, "1.5 EEX 9 9 9", "", "1.5E99_"},
    {"small mantissa, large exponent", CHAIN, "0.001 EEX 4 9 9", "", "0.001E499_"},
    {"large mantissa, large exponent", CHAIN, "1000 EEX 4 9 9", "", "1,000E49_"},
    {"a sign on an empty line is dropped", CHAIN, "5 chs bksp EEX", "", "1E_"},
    // 1000E-499 is in range; turning the exponent's sign makes it 1E502.
    {"a sign change past the range", CHAIN, "1000 EEX chs 4 9 9 chs =", "ER: \x9F Result", ""},
    {"... in RPN too", RPN, "1000 EEX chs 4 9 9 chs enter", "ER: \x9F Result", ""},
    {"... and X stays", RPN, "7 enter 1000 EEX chs 4 9 9 chs + chs", "", "-7.00"},
    {"past the small end it is 0", CHAIN, "0.001 EEX 4 9 9 chs =", "", "0.00"},
    {"keying after a result starts anew", CHAIN, "2 + 3 = 4", "", "4_"},
    {"keying the right operand", ALG, "2 + 3", "", "3_"},
    {"RPN keys into a new X", RPN, "1 enter 2", "", "2_"},
};

// The first backspace on a shown result only reopens it for keying and removes nothing; the
// following ones take away one character each. So "1 / 4 = bksp bksp 5" goes from 0.25 to 0.2 and
// back to 0.25. After "2 + bksp" the plus still waits, and the reopened 2 serves as its right
// operand, which makes 4.
const ScenarioCase BACKSPACE[] = {
    {"undoes the last digit", CHAIN, "1 2 3 bksp", "", "12_"},
    {"then the radix mark", CHAIN, "1 . bksp", "", "1_"},
    {"exponent digits first", CHAIN, "1 EEX 2 3 bksp", "", "1E2_"},
    {"an empty line shows X again", CHAIN, "1 bksp bksp", "", "0.00"},
    {"shows the pending operand again", ALG, "2 + 7 bksp bksp", "", "2.00"},
    {"... with the operator still pending", ALG, "2 + 7 bksp bksp 3 =", "", "5.00"},
    {"right after an operator it reopens the operand", ALG, "2 + bksp", "", "2_"},
    {"... which becomes the right operand", ALG, "2 + bksp =", "", "4.00"},
    {"reopens a shown result", CHAIN, "5E20 =", "", "5.00E20"},
    {"... as 5.E20", CHAIN, "5E20 = bksp", "", "5.E20_"},
    {"... then the exponent digits", CHAIN, "5E20 = bksp bksp", "", "5.E2_"},
    {"...", CHAIN, "5E20 = bksp bksp bksp", "", "5.E_"},
    {"... then the exponent", CHAIN, "5E20 = bksp bksp bksp bksp", "", "5._"},
    {"... then the radix mark", CHAIN, "5E20 = bksp bksp bksp bksp bksp", "", "5_"},
    {"... then the 5", CHAIN, "5E20 = bksp bksp bksp bksp bksp bksp", "", "_"},
    {"... and then X shows", CHAIN, "5E20 = bksp bksp bksp bksp bksp bksp bksp", "", "5.00E20"},
    {"a corrected result is a new number", CHAIN, "1 / 4 = bksp bksp 5 =", "", "0.25"},
    {"reopens a negative fraction", CHAIN, "1 chs / 8 = bksp", "", "-0.125_"},
    {"reopens 0 at the start", CHAIN, "bksp", "", "0_"},
};

TEST(ScenariosEntry, Keying) { run_scenarios(KEYING); }
TEST(ScenariosEntry, Backspace) { run_scenarios(BACKSPACE); }

TEST(ScenariosEntry, CommaRadixSwapsTheMarks) {
    Scenario s;
    flag_set(s.state, FLAG_DECIMAL_COMMA);
    // The keys are the same as with the point; only the display exchanges the radix and grouping
    // marks.
    s.keys("1234.5");
    EXPECT_EQ(s.bottom(), "1.234,5_");
    s.keys("=");
    EXPECT_EQ(s.bottom(), "1.234,50");
}

// Whatever was keyed, the value that reaches the stack is the number shown.
TEST(ScenariosEntry, KeyedNumbersBecomeTheirValues) {
    // The first hex digit of hi is the sign, 9 for a negative number, and the mantissa digits
    // follow it. The low three hex digits of lo are the exponent in two's complement: 0.05 is 5E-2
    // and ends in FFE, and -2E-4 ends in FFC. Changing the sign of zero must leave a word of all
    // zeros.
    const struct {
        const char* keys;
        std::uint32_t hi, lo;  // the stored word of X
    } cases[] = {
        {"1 2 3 =", 0x01230000u, 0x00000002u},
        {"0 . 0 5 =", 0x05000000u, 0x00000FFEu},
        {"1 . 5 EEX 3 =", 0x01500000u, 0x00000003u},
        {"2 chs EEX 4 chs =", 0x92000000u, 0x00000FFCu},
        {"0 chs =", 0u, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Scenario s;
        s.keys(c.keys);
        EXPECT_EQ(s.state.reg_x.hi, c.hi);
        EXPECT_EQ(s.state.reg_x.lo, c.lo);
    }
}

}  // namespace
