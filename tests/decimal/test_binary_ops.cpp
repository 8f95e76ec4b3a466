// The working-precision steps that the elementary functions take on binary
// digits, against the packed operations whose digits they stand for:
// exponents equal, near and far apart, carries out of 15 digits, ties in
// the aligned digit.
#include <gtest/gtest.h>

#include <random>

#include "bcd_random.h"
#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "math_binary_ops.h"

namespace {

using namespace bcd_math;

BcdReal packed(const Digits15& v) {
    BcdReal r;
    write_positive(v, r);
    return r;
}

// A positive 15-digit value with an exponent within `spread` of 0.
Digits15 random_value(OperandSource& source, int spread) {
    BcdReal x;
    bcd::write(x, KIND_POSITIVE, static_cast<std::int32_t>(source.below(2 * spread + 1)) - spread, source.mantissa());
    return digits_of(x);
}

TEST(BinaryOps, StepsGiveThePackedOperationsDigits) {
    OperandSource source(31);
    for (int i = 0; i < 200000; ++i) {
        const Digits15 x = random_value(source, 20), y = random_value(source, 20);
        const BcdReal px = packed(x), py = packed(y);
        BcdReal expected;
        bcd_add_wp(px, py, expected);
        ASSERT_BCD_EQ(expected, packed(add_positive(x, y))) << show(px) << " + " << show(py);
        bcd_add_trunc(px, py, expected);
        ASSERT_BCD_EQ(expected, packed(add_truncating(x, y))) << show(px) << " + " << show(py);
        bcd_mul_wp(px, py, expected);
        ASSERT_BCD_EQ(expected, packed(multiply(x, y))) << show(px) << " * " << show(py);
        bcd_div_wp(px, py, expected);
        ASSERT_BCD_EQ(expected, packed(ratio(x.m, x.e - 14, y.m, y.e - 14))) << show(px) << " / " << show(py);
        bcd_div_wp(BCD_ONE, py, expected);
        ASSERT_BCD_EQ(expected, packed(reciprocal(y))) << "1 / " << show(py);
        bcd_half(px, expected);
        ASSERT_BCD_EQ(expected, packed(half(x))) << show(px) << " / 2";
        if (x.e >= 1) {
            bcd_add_wp(px, BCD_MINUS_ONE, expected);
            ASSERT_BCD_EQ(expected, packed(minus_one(x))) << show(px) << " - 1";
        }
    }
}

// first_digits keeps 15 digits of a number of any length, as put does.
TEST(BinaryOps, FirstDigitsTruncateToFifteen) {
    struct Case {
        u128 m;
        std::int32_t p;
        const char* value;
    } cases[] = {
        {1, 0, "1"},
        {123, -2, "1.23"},
        {999999999999999, -14, "9.99999999999999"},
        {9999999999999999, -15, "9.99999999999999"},  // the 16th digit is cut, not rounded
        {p10w(31) + 7, -31, "1"},
        {p10w(37) * 3 - 1, -30, "2.99999999999999E7"},
    };
    for (const Case& c : cases) EXPECT_BCD_EQ(num(c.value), packed(first_digits(c.m, c.p))) << c.value;
}

}  // namespace
