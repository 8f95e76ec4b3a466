// The documented behaviour of the arithmetic, case by case.
#include <gtest/gtest.h>

#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"

namespace {

using BinaryOp = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);

// One call and its outcome. The operands and the expected value are text for num(), and status is
// the returned code as a plain number: 0 for none, 1 for inexact.
struct BinaryCase {
    const char* name;
    BinaryOp op;
    const char* x;
    const char* y;
    const char* expected;
    int status;
};

// Pairs of rows set a working-precision function (15 digits, exponents to 49999) against its
// rounded form (12 digits, exponents to 499). 1E-300 * 1E-300 stays 1E-600 in bcd_mul_wp but is 0
// from bcd_mul. Undefined forms have their own codes: 4 for a finite nonzero value over zero, 5
// for 0 / 0, 6 for infinity times zero, 7 for infinity over infinity. An invalid operand gives a
// plain invalid value with status 0.
TEST(ArithExamples, BinaryOperations) {
    // Alignment explains the sums: in 1E15 the digit D0 is worth 10, so adding 5 is half a unit
    // and rounds up to 1.00000000000001E15, while in 1E16 it is worth 100 and adding 1 changes
    // nothing but the status. For 1 - 1.00000000000001E-15 the exact result starts
    // 0.99999999999999899, so bcd_sub_trunc ends in 8 and bcd_sub_wp in 9. A nonzero mod takes the
    // sign of y, so mod(-7, 3) is 2 and mod(7, -3) is -2; with y = 0 it returns x's value.
    const BinaryCase cases[] = {
        {"5 - 5 is positive zero", bcd_sub, "5", "5", "0", 0},
        {"-5 + 5 is positive zero", bcd_add_wp, "-5", "5", "0", 0},
        {"1E14 + 1 keeps the 1 in a guard digit", bcd_add_wp, "1E14", "1", "1.00000000000001E14", 0},
        {"1E14 + 1 rounded", bcd_add, "1E14", "1", "1E14", 0},
        {"1E16 + 1 returns 1E16", bcd_add_wp, "1E16", "1", "1E16", 1},
        {"1E15 + 5 rounds the aligned digit half up", bcd_add_wp, "1E15", "5", "1.00000000000001E15", 0},
        {"carry into D15, no digit lost", bcd_add_wp, "9", "1", "10", 0},
        {"carry into D15 drops a nonzero digit", bcd_add_wp, "9.99999999999999", "1.11111111111112",
         "1.11111111111111E1", 1},
        {"sub borrows an extra digit", bcd_sub_wp, "1", "1E-15", "9.99999999999999E-1", 0},
        {"sub far apart", bcd_sub_wp, "1", "1E-17", "1", 1},
        {"sub exponent difference 16 still subtracts", bcd_sub_wp, "1", "5E-16", "9.99999999999999E-1", 0},
        {"1 - date", bcd_sub, "1", "1.012008d", "-0.012008", 0},
        {"date + 1 stays a date", bcd_add_wp, "1.012008d", "1", "2.012008d", 0},
        {"1 + date is a number", bcd_add_wp, "1", "1.012008d", "2.012008", 0},
        {"0 + date is the date", bcd_add_wp, "0", "1.012008d", "1.012008d", 0},
        {"date far above a number still takes x's kind", bcd_add_wp, "1E-20", "1.012008d", "1.012008", 1},
        {"and so does its rounded form", bcd_add, "1E-20", "1.012008d", "1.012008", 1},
        {"0 - 3", bcd_sub_wp, "0", "3", "-3", 0},
        {"0 - 0", bcd_sub_wp, "0", "0", "0", 0},
        {"0 / 0", bcd_div, "0", "0", "nan", 5},
        {"5 / 0", bcd_div, "5", "0", "inf", 4},
        {"-5 / 0", bcd_div, "-5", "0", "-inf", 4},
        {"0 / 5", bcd_div_wp, "0", "5", "0", 0},
        {"5 / inf", bcd_div_wp, "5", "inf", "0", 0},
        {"inf / inf", bcd_div_wp, "inf", "-inf", "nan", 7},
        {"-inf / -3", bcd_div, "-inf", "-3", "inf", 0},
        {"-inf / 0", bcd_div, "-inf", "0", "-inf", 0},
        {"-inf * 3", bcd_mul, "-inf", "3", "-inf", 0},
        {"-3 * -inf", bcd_mul, "-3", "-inf", "inf", 0},
        {"inf * 0", bcd_mul_wp, "inf", "0", "nan", 6},
        {"0 * -inf", bcd_mul_wp, "0", "-inf", "nan", 6},
        {"3 - inf", bcd_sub, "3", "inf", "-inf", 0},
        {"inf - inf", bcd_sub, "inf", "inf", "nan", 0},
        {"inf + inf", bcd_add, "inf", "inf", "inf", 0},
        {"-inf - inf", bcd_sub_wp, "-inf", "inf", "-inf", 0},
        {"invalid + 1 loses its code", bcd_add, "nan:31", "1", "nan", 0},
        {"1 * invalid", bcd_mul, "1", "nan:18", "nan", 0},
        {"invalid / 0", bcd_div, "nan:4", "0", "nan", 0},
        {"1 / 3", bcd_div_wp, "1", "3", "3.33333333333333E-1", 1},
        {"1 / 3 rounded", bcd_div, "1", "3", "3.33333333333E-1", 1},
        {"2 / 8 is exact", bcd_div_wp, "2", "8", "2.5E-1", 0},
        {"1E-499 / 10 underflows on rounding", bcd_div, "1E-499", "10", "0", 0},
        {"1E-499 / 10 in working precision", bcd_div_wp, "1E-499", "10", "1E-500", 0},
        {"product below -499 survives in working precision", bcd_mul_wp, "1E-300", "1E-300", "1E-600", 0},
        {"and becomes zero when rounded", bcd_mul, "1E-300", "1E-300", "0", 0},
        {"product above 499 becomes an infinity when rounded", bcd_mul, "5E300", "-4E300", "-inf", 0},
        {"product with a nonzero discarded digit", bcd_mul_wp, "1.00000000000001", "1.00000000000001",
         "1.00000000000002", 1},
        {"product carry into D15", bcd_mul_wp, "5", "2", "10", 0},
        {"date * 1 is a number", bcd_mul_wp, "1.012008d", "1", "1.012008", 0},
        {"mod(-7, 3)", bcd_mod, "-7", "3", "2", 0},
        {"mod(7, -3)", bcd_mod, "7", "-3", "-2", 0},
        {"mod(-7, -3)", bcd_mod, "-7", "-3", "-1", 0},
        {"mod(7, 0)", bcd_mod, "7", "0", "7", 0},
        {"mod(0, 7)", bcd_mod, "0", "7", "0", 0},
        {"mod(-1, 3) adds y", bcd_mod, "-1", "3", "2", 0},
        {"mod(1, 3)", bcd_mod, "1", "3", "1", 0},
        {"mod(6, 3) is zero", bcd_mod, "6", "3", "0", 0},
        {"mod(-6, 3) is zero", bcd_mod, "-6", "3", "0", 0},
        {"mod(1E20, 7)", bcd_mod, "1E20", "7", "2", 0},
        {"mod(5.5, 2)", bcd_mod, "5.5", "2", "1.5", 0},
        {"mod(inf, 2)", bcd_mod, "inf", "2", "nan", 0},
        {"mod(date, 1)", bcd_mod, "1.012008d", "1", "0.012008", 0},
        {"mod(date, 2) is a number", bcd_mod, "1.012008d", "2", "1.012008", 0},
        {"mod(date, 0) is a number", bcd_mod, "1.012008d", "0", "1.012008", 0},
        {"add_trunc never rounds up", bcd_add_trunc, "1", "9.99999999999999E-15", "1.00000000000000", 0},
        {"sub_trunc stays below", bcd_sub_trunc, "1", "1E-20", "1", 1},
        {"sub_trunc sticky", bcd_sub_trunc, "1", "1.00000000000001E-15", "9.99999999999998E-1", 0},
        {"sub_wp rounds half up", bcd_sub_wp, "1", "1.00000000000001E-15", "9.99999999999999E-1", 0},
        {"add_trunc takes the larger kind", bcd_add_trunc, "1.012008d", "2", "3.012008", 0},
        {"add_trunc overflow", bcd_add_trunc, "9E49999", "9E49999", "inf", 0},
        {"add_trunc zero operand", bcd_sub_trunc, "0", "2", "-2", 0},
        {"min of date", bcd_min, "1.012008d", "2", "1.012008", 0},
        {"max with invalid x", bcd_max, "nan", "2", "2", 0},
        {"max with invalid y", bcd_max, "2", "nan", "nan", 0},
        {"min -inf", bcd_min, "3", "-inf", "-inf", 0},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BcdReal r;
        const int status = c.op(num(c.x), num(c.y), r);
        // Compares kind, exponent and digits bit by bit, so a result must also be normalized: 9 +
        // 1 has to come back as a 1 in D14 with exponent 1, not as a carry left in D15.
        EXPECT_BCD_EQ(num(c.expected), r);
        EXPECT_EQ(c.status, status);
    }
}

// Leaving the working range upward changes the kind to an infinity but keeps the computed exponent
// and digits, so these results differ bitwise from BCD_PLUS_INF and need the raw form. Leaving it
// downward gives BCD_ZERO.
TEST(ArithExamples, OverflowKeepsDigitsInWorkingPrecision) {
    BcdReal r;
    // 5E30000 squared is 25E60000, normalized to 2.5E60001: kind 2, exponent 60001, digits 25.
    EXPECT_EQ(ERR_NONE, bcd_mul_wp(num("5E30000"), num("5E30000"), r));
    EXPECT_BCD_EQ(num("raw:2:60001:0250000000000000"), r);
    // Both operands are in range; only the carry moves the sum to 1E50000, so the range has to be
    // tested after the carry is shifted out.
    EXPECT_EQ(ERR_NONE, bcd_add_wp(num("9E49999"), num("1E49999"), r));
    EXPECT_BCD_EQ(num("raw:2:50000:0100000000000000"), r);
    // no shift needed, yet beyond the working range: still an infinity
    EXPECT_EQ(ERR_NONE, bcd_mul_wp(num("1E30000"), num("-1E30000"), r));
    EXPECT_BCD_EQ(num("raw:-2:60000:0100000000000000"), r);
    // The quotient is 1E-60000, which becomes zero without an error or inexact status.
    EXPECT_EQ(ERR_NONE, bcd_div_wp(num("1E-30000"), num("1E30000"), r));
    EXPECT_BCD_EQ(BCD_ZERO, r);
    EXPECT_EQ(ERR_NONE, bcd_sub_wp(num("1E-49999"), num("9.9E-50000"), r));
    EXPECT_BCD_EQ(BCD_ZERO, r);  // 1E-50001 is below the working range
}

// The lower limit must hold whichever route the digits took: after a carry, without one, and after
// a division that is then rounded.
TEST(ArithExamples, WorkingRangeHoldsOnEveryPath) {
    BcdReal r;
    // a carry into D15 that lands below the working range
    EXPECT_EQ(ERR_NONE, bcd_mul_wp(num("5E-30000"), num("4E-30000"), r));
    EXPECT_BCD_EQ(BCD_ZERO, r);
    // No carry here: the product is 6E-50000, just one exponent below the limit of -49999.
    EXPECT_EQ(ERR_NONE, bcd_mul_wp(num("2E-25000"), num("3E-25000"), r));
    EXPECT_BCD_EQ(BCD_ZERO, r);
    // The quotient is 3.33E-50000. Its digits were cut before it became zero, so the inexact
    // status stays even though the result is a plain zero.
    EXPECT_EQ(ERR_INEXACT, bcd_div(num("1"), num("3E49999"), r));
    EXPECT_BCD_EQ(BCD_ZERO, r);
}

// Operations take normalized operands; raw digits from elsewhere (a D14 of
// 0, a digit left in D15) are normalized first instead of misleading the
// word arithmetic.
TEST(ArithExamples, RawOperandsAreNormalizedFirst) {
    // Only the raw form can express these operands, since num() moves the first nonzero digit to
    // D14. In raw:1:0:00123... the 1 sits in D13, so the value is 0.123; in raw:1:0:12... it sits
    // in D15, so the value is 12.
    const BinaryCase cases[] = {
        {"0.123 with a leading zero digit times 2", bcd_mul_wp, "raw:1:0:0012300000000000", "2", "0.246", 0},
        {"divided by 0.5 written with a leading zero", bcd_div_wp, "3", "raw:1:0:0050000000000000", "6", 0},
        {"added", bcd_add_wp, "raw:1:1:0012300000000000", "1", "2.23", 0},
        {"a carry left in D15", bcd_add_wp, "raw:1:0:1200000000000000", "1", "13", 0},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BcdReal r;
        const int status = c.op(num(c.x), num(c.y), r);
        EXPECT_BCD_EQ(num(c.expected), r);
        EXPECT_EQ(c.status, status);
    }
}

// Nibbles above 9 never occur in a mantissa, but a damaged stored value can
// carry them: the result is meaningless, yet finite and reached safely.
TEST(ArithExamples, NonDecimalNibblesStaySafe) {
    // D14 is 9 and the 14 nibbles below it are all F, while D15 stays 0. The value is used on both
    // sides, so it also serves as divisor and modulus.
    const BcdReal bad = num("raw:1:0:09FFFFFFFFFFFFFF");
    const BcdReal small = num("raw:1:0:0100000000000000");
    BinaryOp ops[] = {bcd_add, bcd_sub, bcd_mul, bcd_div, bcd_mul_wp, bcd_div_wp, bcd_mod};
    for (BinaryOp op : ops) {
        BcdReal r;
        // The codes are ordered, so this bound accepts only no error or inexact. The digits of the
        // result are left unchecked on purpose, as they have no defined value.
        EXPECT_LE(op(bad, small, r), ERR_INEXACT);
        EXPECT_TRUE(bcd_is_finite(r));
        EXPECT_LE(op(small, bad, r), ERR_INEXACT);
        EXPECT_TRUE(bcd_is_finite(r));
    }
}

// Shows what the three guard digits are for: rounding after each step gives 0.999999999999, while
// staying in working precision and rounding once at the end gives exactly 1.
TEST(ArithExamples, ThirdTimesThree) {
    BcdReal third, r;
    bcd_div(BCD_ONE, num("3"), third);
    bcd_mul(third, num("3"), r);
    EXPECT_BCD_EQ(num("0.999999999999"), r);
    ErrorCode s = bcd_div_wp(BCD_ONE, num("3"), third);
    // Replaces the inexact status of the division: 0.333333333333333 * 3 is exact in 15 digits, so
    // s is now ERR_NONE.
    s = bcd_mul_wp(third, num("3"), r);
    EXPECT_BCD_EQ(num("0.999999999999999"), r);
    EXPECT_EQ(ERR_NONE, s);
    // The guard digits are 999, above one half, so the value rounds up, carries through all twelve
    // nines to 1, and the status turns inexact.
    EXPECT_EQ(ERR_INEXACT, bcd_round12(s, r));
    EXPECT_BCD_EQ(BCD_ONE, r);
}

// Shared by the Round12 and Normalize tables. Both functions take the status so far and return an
// updated one, so a row has a status on each side.
struct RoundCase {
    const char* x;
    int status_in;
    const char* expected;
    int status_out;
};

// D14 to D3 are kept and the guard D2 to D0 decides: above 500 rounds up, below 500 drops. At
// exactly 500, status 1 means something was already lost, so it rounds up; with other codes the
// last kept digit goes to even, so 2.50000000000500 gives 2.5 but 2.50000000001500 gives
// 2.50000000002. Rounding up turns status 0 into 1, and an error code such as ERR_DIV_ZERO stays.
TEST(ArithExamples, Round12) {
    // The range is tested after rounding: 9.99999999999500E-500 carries to 1E-499 and survives,
    // while 9.99999999999E-500 needs no rounding and becomes 0. Leading zeros are not shifted out
    // here, as the row with exponent -3 shows; that is bcd_normalize's work.
    const RoundCase cases[] = {
        {"2.50000000000500", 0, "2.5", 0},
        {"2.50000000001500", 0, "2.50000000002", 1},
        {"2.50000000000500", 1, "2.50000000001", 1},
        {"2.50000000000499", 1, "2.5", 1},
        {"2.50000000000499", 0, "2.5", 0},  // digits dropped without rounding up leave the status
        {"2.50000000000501", 0, "2.50000000001", 1},
        {"2.50000000001500", 1, "2.50000000002", 1},
        {"9.99999999999500", 0, "10", 1},
        {"9.99999999999999E499", 0, "inf", 1},
        {"-9.99999999999999E499", 0, "-inf", 1},
        {"9.99999999999999E499d", 0, "inf", 1},
        {"9.99999999999499E499", 0, "9.99999999999E499", 0},
        {"1E500", 0, "inf", 0},
        {"9.99999999999E-500", 0, "0", 0},
        {"9.99999999999500E-500", 0, "1E-499", 1},
        {"1.012008d", 0, "1.012008d", 0},
        {"1.00000000000500d", 1, "1.00000000001d", 1},
        {"raw:1:0:1000000000000000", 0, "10", 0},  // D15 shifted out
        {"raw:1:0:1234567890123456", 0, "12.3456789012", 0},  // 1.23456789012346, then guard 346
        {"raw:1:0:9999999999999995", 0, "100", 0},  // carry back into D15
        {"raw:-1:-3:0000000000001500", 0, "raw:-1:-3:0000000000002000", 1},
        {"inf", 1, "inf", 1},
        {"nan:31", 0, "nan:31", 0},
        {"2.50000000000500", ERR_DIV_ZERO, "2.5", ERR_DIV_ZERO},
        {"2.50000000000600", ERR_DIV_ZERO, "2.50000000001", ERR_DIV_ZERO},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal v = num(c.x);
        EXPECT_EQ(c.status_out, bcd_round12(static_cast<ErrorCode>(c.status_in), v));
        EXPECT_BCD_EQ(num(c.expected), v);
    }
}

// Brings the first nonzero digit to D14 and adjusts the exponent to match. Leading zeros shift
// left, so 00123 at exponent 0 becomes 1.23E-1. A digit in D15 shifts right, and the digit that
// falls off is cut, not rounded: ...3456 ends in 345 with status 1, while a dropped 0 leaves the
// status alone.
TEST(ArithExamples, Normalize) {
    // The range check follows the shift. A 1 in D2 at exponent -49990 moves 12 places to -50002
    // and becomes zero; a 1 in D5 moves 9 places to -49999 and is kept. Upward, a carry at 49999
    // gives exponent 50000 and an infinity that keeps its digits.
    const RoundCase cases[] = {
        {"raw:1:0:0012300000000000", 0, "1.23E-1", 0},
        {"raw:-1:5:1234567890123450", 0, "-1.23456789012345E6", 0},
        {"raw:-1:5:1234567890123456", 0, "-1.23456789012345E6", 1},
        {"raw:-1:49999:1000000000000000", 0, "raw:-2:50000:0100000000000000", 0},
        {"raw:-1:7:0000000000000000", 1, "0", 1},
        {"raw:1:-49990:0000000000000100", 0, "0", 0},
        {"raw:3:-49990:0000000000100000", 0, "raw:3:-49999:0100000000000000", 0},
        {"nan:7", 1, "nan:7", 1},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal v = num(c.x);
        EXPECT_EQ(c.status_out, bcd_normalize(static_cast<ErrorCode>(c.status_in), v));
        EXPECT_BCD_EQ(num(c.expected), v);
    }
}

using UnaryOp = ErrorCode (*)(const BcdReal&, BcdReal&);

// Like BinaryCase with a single operand; name labels the case in a failure.
struct UnaryCase {
    const char* name;
    UnaryOp op;
    const char* x;
    const char* expected;
    int status;
};

// Halving and doubling cut a lost digit instead of rounding it and report status 1: half of
// 3.00000000000003 is 1.500000000000015, stored as 1.50000000000001. They also drop the code of an
// invalid operand, whereas bcd_negate and bcd_frac_part keep it. A date operand gives a plain
// number in all the date rows.
TEST(ArithExamples, UnaryOperations) {
    // The fraction part must be normalized again: 7.000123 leaves 1.23E-4. At exponent 13 only D0
    // lies behind the decimal point, so 12345678901234.5 gives 0.5, and at exponent 14 nothing is
    // left. bcd_ceil moves toward plus infinity, so -2.9 gives -2, and -0.001 gives the ordinary
    // positive zero.
    const UnaryCase cases[] = {
        {"half of 1", bcd_half, "1", "0.5", 0},
        {"half of 3", bcd_half, "3", "1.5", 0},
        {"half of 2 keeps the exponent", bcd_half, "2", "1", 0},
        {"half of a 15-digit value", bcd_half, "3.00000000000002", "1.50000000000001", 0},
        {"half drops a 5", bcd_half, "3.00000000000003", "1.50000000000001", 1},
        {"half of the last digit", bcd_half, "2.00000000000003", "1.00000000000001", 1},
        {"half of a date", bcd_half, "2.012008d", "1.006004", 0},
        {"half underflows", bcd_half, "1E-49999", "0", 0},
        {"half of invalid drops its code", bcd_half, "nan:9", "nan", 0},
        {"half of -inf", bcd_half, "-inf", "-inf", 0},
        {"half of 0", bcd_half, "0", "0", 0},
        {"double of 5", bcd_double, "5", "10", 0},
        {"double loses a digit", bcd_double, "5.00000000000001", "1.00000000000000E1", 1},
        {"double of -4", bcd_double, "-4", "-8", 0},
        {"double overflows", bcd_double, "-5E49999", "raw:-2:50000:0100000000000000", 0},
        {"double of invalid", bcd_double, "nan:4", "nan", 0},
        {"negate 3", bcd_negate, "3", "-3", 0},
        {"negate a date", bcd_negate, "1.012008d", "-1.012008", 0},
        {"negate zero", bcd_negate, "0", "0", 0},
        {"negate inf", bcd_negate, "inf", "-inf", 0},
        {"negate invalid keeps the code", bcd_negate, "nan:9", "nan:9", 0},
        {"int part", bcd_int_part, "-123.456", "-123", 0},
        {"int part of a fraction", bcd_int_part, "-0.5", "0", 0},
        {"int part of a big value", bcd_int_part, "1.23456789012345E14", "1.23456789012345E14", 0},
        {"int part of a date", bcd_int_part, "1.012008d", "1", 0},
        {"int part of inf", bcd_int_part, "-inf", "-inf", 0},
        {"frac part", bcd_frac_part, "-123.456", "-0.456", 0},
        {"frac part of an integer", bcd_frac_part, "42", "0", 0},
        {"frac part below one", bcd_frac_part, "0.25", "0.25", 0},
        {"frac part with leading zeros", bcd_frac_part, "7.000123", "1.23E-4", 0},
        {"frac part of 1E14", bcd_frac_part, "1E14", "0", 0},
        {"frac part at exponent 13", bcd_frac_part, "1.23456789012345E13", "0.5", 0},
        {"frac part of inf", bcd_frac_part, "inf", "0", 0},
        {"frac part of invalid", bcd_frac_part, "nan:3", "nan:3", 0},
        {"frac part of a date", bcd_frac_part, "1.012008d", "0.012008", 0},
        {"ceil", bcd_ceil, "2.1", "3", 0},
        {"ceil negative", bcd_ceil, "-2.9", "-2", 0},
        {"ceil fraction", bcd_ceil, "0.001", "1", 0},
        {"ceil negative fraction", bcd_ceil, "-0.001", "0", 0},
        {"ceil integer", bcd_ceil, "7", "7", 0},
        {"ceil 9.5", bcd_ceil, "9.5", "10", 0},
        {"ceil of a date", bcd_ceil, "1.012008d", "2", 0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BcdReal r;
        const int status = c.op(num(c.x), r);
        EXPECT_BCD_EQ(num(c.expected), r);
        EXPECT_EQ(c.status, status);
    }
}

// bcd_abs works in place. A date becomes a plain positive number, and an invalid value keeps its
// code.
TEST(ArithExamples, Abs) {
    const char* cases[][2] = {{"-3", "3"},    {"1.012008d", "1.012008"}, {"-inf", "inf"},
                              {"inf", "inf"}, {"nan:5", "nan:5"},        {"0", "0"}};
    for (auto& c : cases) {
        BcdReal v = num(c[0]);
        bcd_abs(v);
        EXPECT_BCD_EQ(num(c[1]), v) << c[0];
    }
}

// Callers may pass the same object as operand and result, so a function must not write the result
// while it still needs the operand. The steps build on each other, so one wrong value makes later
// ones fail too.
TEST(ArithExamples, ResultMayAliasAnOperand) {
    BcdReal x = num("1.5");
    // All three arguments are the same object here, the tightest form of sharing.
    bcd_add(x, x, x);
    EXPECT_BCD_EQ(num("3"), x);
    bcd_mul(x, x, x);
    EXPECT_BCD_EQ(num("9"), x);
    BcdReal y = num("4");
    // The result overwrites the divisor: 9 / 4 = 2.25.
    bcd_div(x, y, y);
    EXPECT_BCD_EQ(num("2.25"), y);
    bcd_sub(x, y, x);
    EXPECT_BCD_EQ(num("6.75"), x);
    // The result overwrites the modulus: 6.75 is exactly 3 * 2.25, so y becomes zero.
    bcd_mod(x, y, y);
    EXPECT_BCD_EQ(num("0.0"), y);
    BcdReal z = num("-7");
    // The answer depends on the sign of the original z: -7 gives 2, while 7 would give 1.
    // Overwriting z too early would lose that sign.
    bcd_mod(z, num("3"), z);
    EXPECT_BCD_EQ(num("2"), z);
}

// n counts decimals, or significant digits when flags holds BCD_ROUND_SIGNIFICANT. There is no
// status field because the call's result is judged by value alone.
struct RoundDigitsCase {
    const char* x;
    int n;
    unsigned flags;
    const char* expected;
};

// Ties go away from zero here, unlike the ties to even in bcd_round12: -2.5 becomes -3, and 125 at
// two significant digits becomes 130. BCD_ROUND_TRUNCATE cuts instead, giving -2. A negative n
// rounds left of the decimal point, so with n = -1 the value 5 becomes 10 and 4 becomes 0. A date
// stays a date, and infinities and invalid values come back unchanged.
TEST(ArithExamples, RoundDigits) {
    const RoundDigitsCase cases[] = {
        {"0.6", 0, 0, "1"},
        {"9.96", 1, 0, "10"},
        {"-2.5", 0, 0, "-3"},
        {"-2.5", 0, BCD_ROUND_TRUNCATE, "-2"},
        {"0.4", 0, 0, "0"},
        {"0.04", 0, 0, "0"},  // fewer than zero digits kept
        {"123.456", 2, 0, "123.46"},
        {"123.456", 2, BCD_ROUND_TRUNCATE, "123.45"},
        {"123.456", 2, BCD_ROUND_SIGNIFICANT, "120"},
        {"125", 2, BCD_ROUND_SIGNIFICANT, "130"},
        {"999.6", 3, BCD_ROUND_SIGNIFICANT, "1000"},
        {"1.23456789012345", 14, BCD_ROUND_SIGNIFICANT, "1.2345678901235"},
        {"1.23456789012345", 15, BCD_ROUND_SIGNIFICANT, "1.23456789012345"},
        {"1.23456789012345", 13, 0, "1.2345678901235"},
        {"1.23456789012345", 14, 0, "1.23456789012345"},
        {"1.012008d", 2, 0, "1.01d"},
        {"inf", 2, BCD_ROUND_SIGNIFICANT, "inf"},
        {"nan:24", 2, 0, "nan:24"},
        {"5", -1, 0, "10"},
        {"4", -1, 0, "0"},
    };
    for (const RoundDigitsCase& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal r;
        bcd_round_digits(num(c.x), c.n, c.flags, r);
        EXPECT_BCD_EQ(num(c.expected), r) << "n=" << c.n;
    }
    BcdReal r;
    // This variant treats a negative n as a request to leave the value alone, where
    // bcd_round_digits would round 5.5 to tens. From n = 0 on it rounds, as the next call shows.
    bcd_round_digits_or_copy(num("5.5"), -1, 0, r);
    EXPECT_BCD_EQ(num("5.5"), r);
    bcd_round_digits_or_copy(num("5.5"), 0, 0, r);
    EXPECT_BCD_EQ(num("6"), r);
}

// Moves a value by one unit of its 12th digit toward plus infinity (up) or minus infinity. Below a
// power of ten the step is ten times smaller: 1 goes up to 1.00000000001 but down to
// 0.999999999999.
TEST(ArithExamples, NextToward) {
    struct Case {
        const char* x;
        bool up;
        const char* expected;
    } cases[] = {
        {"9.99999999999", true, "10"},
        {"1", false, "0.999999999999"},
        {"1", true, "1.00000000001"},
        {"-1", true, "-0.999999999999"},
        {"-1", false, "-1.00000000001"},
        {"0", true, "1E-49999"},
        {"0", false, "-1E-49999"},
        {"9.99999999999E499", true, "raw:1:49999:0999999999999999"},
        {"-9.99999999999E499", false, "raw:-1:49999:0999999999999999"},
        {"1E-499", false, "0"},
        {"-1E-499", true, "0"},
        {"1E-49999", false, "0"},  // back from the step above zero
        {"-1E-49999", true, "0"},
        {"9.99999999999999E49999", true, "raw:1:49999:0999999999999999"},
        {"-9.99999999999E49999", false, "raw:-1:49999:0999999999999999"},
        {"1.012008d", true, "1.01200800001"},
        {"inf", false, "inf"},
    };
    for (const Case& c : cases) {
        BcdReal v = num(c.x);
        bcd_next_toward(v, c.up);
        EXPECT_BCD_EQ(num(c.expected), v) << c.x << (c.up ? " up" : " down");
    }
}

// The rows fit one rule: x becomes zero when its magnitude is less than a millionth of the
// reference's. 1E-6 against 1 is exactly a millionth and stays; against 2 it is half of that and
// goes. Signs do not matter, a zero reference clears nothing, and an invalid x is left as it is.
TEST(ArithExamples, ZeroIfNegligible) {
    struct Case {
        const char* x;
        const char* ref;
        bool zeroed;
    } cases[] = {
        {"1E-7", "1", true},    {"9.9E-7", "1", true},   {"1E-6", "1", false},
        {"1E-6", "2", true},    {"-1E-7", "-5", true},   {"5", "0", false},
        {"2E-6", "1.5", false}, {"1E-6", "1E-6", false}, {"nan:3", "1E9", false},
    };
    for (const Case& c : cases) {
        BcdReal v = num(c.x);
        bcd_zero_if_negligible(v, num(c.ref));
        // A value that is not cleared must come back bit for bit, so even the code of nan:3 is
        // checked.
        EXPECT_BCD_EQ(c.zeroed ? BCD_ZERO : num(c.x), v) << c.x << " against " << c.ref;
    }
}

// An invalid operand makes all four ordinary comparisons false, bcd_not_equal included, so
// bcd_not_equal is not simply the negation of bcd_equal. The magnitude comparisons ignore the
// sign: -1 is not less than -2, but its magnitude is.
TEST(ArithExamples, Comparisons) {
    struct Case {
        const char* x;
        const char* y;
        // The rows fill these flags by position and all have the same type, so a changed order
        // here compiles without complaint and breaks the meaning of the table.
        bool less, less_equal, equal, not_equal, mag_less, mag_less_equal, same_sign;
    } cases[] = {
        {"inf", "inf", false, true, true, false, false, true, true},
        {"-inf", "-inf", false, true, true, false, false, true, true},
        {"-inf", "inf", true, true, false, true, false, true, false},
        {"nan", "1", false, false, false, false, true, true, false},  // magnitudes read the digits
        {"1", "nan", false, false, false, false, false, false, false},
        {"1", "2", true, true, false, true, true, true, true},
        {"-1", "-2", false, false, false, true, true, true, true},
        {"-2", "-1", true, true, false, true, false, false, true},
        {"-1", "1", true, true, false, true, false, true, false},
        {"0", "-1", false, false, false, true, true, true, false},
        {"0", "0", false, true, true, false, false, true, true},
        {"1.012008d", "1.012008", false, true, true, false, false, true, true},
        {"1E5", "9E4", false, false, false, true, false, false, true},
        {"5", "inf", true, true, false, true, true, true, true},
        {"5", "-inf", false, false, false, true, true, true, false},
        {"-inf", "-5", true, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
        const BcdReal x = num(c.x), y = num(c.y);
        EXPECT_EQ(c.less, bcd_less(x, y));
        EXPECT_EQ(c.less_equal, bcd_less_equal(x, y));
        EXPECT_EQ(c.equal, bcd_equal(x, y));
        EXPECT_EQ(c.not_equal, bcd_not_equal(x, y));
        EXPECT_EQ(c.mag_less, bcd_mag_less(x, y));
        EXPECT_EQ(c.mag_less_equal, bcd_mag_less_equal(x, y));
        EXPECT_EQ(c.same_sign, bcd_same_sign(x, y));
    }
}

// Parity is that of the integer part, -1 for odd and 1 for even, so 13.000000000001 gives -1
// although it is no integer, and 0.5 counts as even. Infinities and invalid values give 0, yet an
// infinity passes as an integer.
TEST(ArithExamples, IntegerTests) {
    struct Case {
        const char* x;
        bool integer;
        int parity;
    } cases[] = {
        {"0", true, 1},
        {"7", true, -1},
        {"-8", true, 1},
        {"2.5", false, 1},
        {"0.5", false, 1},
        {"1E15", true, 1},
        {"1.23456789012345E14", true, -1},
        {"1.2345678901234E13", true, 1},
        {"inf", true, 0},
        {"nan", false, 0},
        {"13.000000000001", false, -1},
        {"1.012008d", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.integer, bcd_is_integer(num(c.x))) << c.x;
        EXPECT_EQ(c.parity, bcd_parity_sign(num(c.x))) << c.x;
    }
}

}  // namespace
