// The ! key's factorial: values that are no whole number against
// Gamma(x + 1) from mpmath (40 digits) rounded to 12 digits, and the whole
// numbers and range ends, all as the decimal library gives them.
#include <gtest/gtest.h>

#include "../decimal/bcd_test_util.h"
#include "calc/factorial.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_factorial.h"
#include "scenario.h"

namespace {

struct FactorialCase {
    const char* x;
    const char* expected;
};

// The digits of Stirling's series with the 15-digit ½ ln(2π): the last digit
// of every one of these is the correctly rounded one except 6.9!, whose
// value 4122.7094842854 the series gives as 4122.70948428 (0.54 units of
// the last digit low). With the 12-digit constant 0.5! came out as
// 0.886226925452.
const FactorialCase EXACT[] = {
    {"0.5", "0.886226925453"},      {"-0.5", "1.77245385091"},        {"1.5", "1.32934038818"},
    {"2.25", "2.54925696672"},      {"0.001", "0.999423772485"},      {"-0.999", "999.423772485"},
    {"6.9", "4122.70948428"},       {"7.000001", "5040.01015884"},    {"12.34", "1135834024.5"},
    {"-3.7", "-0.931082784839"},    {"-7.5", "-0.00167886996645"},    {"-100.5", "3.37045927391E-157"},
    {"170.6", "1.58589690967E308"}, {"-252.5", "2.44008474089E-496"},
};

TEST(Factorial, NonIntegersAgreeWithGamma) {
    for (const FactorialCase& c : EXACT) {
        BcdReal r;
        EXPECT_FALSE(error_is_failure(factorial(num(c.x), r))) << c.x;
        EXPECT_TRUE(same_bits(r, num(c.expected))) << c.x << "! = " << show(r) << ", expected " << c.expected;
    }
}

TEST(Factorial, LargeArgumentsLoseNoMoreThanTheExponentsDigits) {
    // Gamma(x + 1) near 10^159 and 10^499 is e to a power near 366 and 1151,
    // which 15 digits fix to about 1E-12 of the result: a few units of the
    // 12th digit (253.11! comes out 9.51106498832E499, 4.9 units low).
    const FactorialCase cases[] = {{"100.5", "9.3675679196E158"}, {"253.11", "9.51106498837E499"}};
    for (const FactorialCase& c : cases) {
        BcdReal r, difference, unit = num(c.expected);
        factorial(num(c.x), r);
        bcd_sub_wp(r, unit, difference);
        bcd_abs(difference);
        unit.exponent -= 11;
        bcd_mul_wp(unit, num("2"), unit);
        EXPECT_TRUE(bcd_less_equal(difference, unit)) << c.x << "! = " << show(r);
    }
}

TEST(Factorial, WholeNumbersAndRangeEndsAreTheDecimalLibrarys) {
    for (const char* x : {"0", "5", "69", "253", "-1", "-2", "253.119055438", "-253.5", "nan"}) {
        BcdReal mine, theirs;
        const ErrorCode a = factorial(num(x), mine);
        const ErrorCode b = bcd_factorial(num(x), theirs);
        EXPECT_EQ(a, b) << x;
        EXPECT_TRUE(same_bits(mine, theirs)) << x << ": " << show(mine) << " vs " << show(theirs);
    }
}

const ScenarioCase KEYS[] = {
    {"a half factorial in all digits", MODE_CHAIN, "Mode 1 chs input ON 0.5 !", "!", "8.86226925453E-1"},
    {"a negative non-integer", MODE_CHAIN, "Mode 1 chs input ON 3.7 chs !", "!", "-9.31082784839E-1"},
    {"past the range", MODE_CHAIN, "253.2 !", "ER: \x9F Result", ""},
    {"in RPN, last X keeps the argument", MODE_RPN, "1.5 ! ans", nullptr, "1.50"},
};

TEST(Factorial, ThroughTheKey) { run_scenarios(KEYS); }

}  // namespace
