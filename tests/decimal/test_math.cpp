// The documented results of the elementary functions: exact cases, special
// values, poles and domain errors. Accuracy on random arguments is checked
// against mpmath by math_accuracy.py.
#include <gtest/gtest.h>

#include <functional>

#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"

namespace {

using Call = std::function<ErrorCode(BcdReal&)>;

using Unary = ErrorCode (*)(const BcdReal&, BcdReal&);
using Binary = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);
using Angle = ErrorCode (*)(const BcdReal&, AngleMode, BcdReal&);

// The lambda keeps the text pointer, not the number, so x must outlive the Call; the tables pass
// string literals. The text is converted when run makes the call, inside that row's trace.
Call f(Unary fn, const char* x) {
    return [=](BcdReal& r) { return fn(num(x), r); };
}
// The operands go in the order the function takes them: base then exponent for bcd_pow, and
// radicand then degree for bcd_root.
Call f(Binary fn, const char* y, const char* x) {
    return [=](BcdReal& r) { return fn(num(y), num(x), r); };
}
// A row gives no angle mode of its own; choosing this helper or rad decides it for both the
// functions and their inverses.
Call deg(Angle fn, const char* x) {
    return [=](BcdReal& r) { return fn(num(x), ANGLE_DEGREES, r); };
}
Call rad(Angle fn, const char* x) {
    return [=](BcdReal& r) { return fn(num(x), ANGLE_RADIANS, r); };
}

// kWorking pins each digit the function returns, which suits exact results and special values.
// kRounded is for results whose digits beyond the 12th are not promised.
enum Check { kWorking, kRounded };

struct Case {
    const char* name;
    Call call;
    Check check;  // compare the working result, or the result after bcd_round12
    const char* expected;
    // 0 means nothing was lost, 1 is ERR_INEXACT, and larger numbers are error codes. It is pinned
    // apart from the value, since an infinity can come with 0 (an overflowing e^x), 1 (cosh) or an
    // error such as 9 (ln 0).
    int status;  // the function's status
};

// Infinities compare by kind: only the kind of an infinity carries meaning.
bool same_value(const BcdReal& expected, const BcdReal& actual) {
    // Invalid values go on to the bit comparison instead, because their code matters: a row
    // expecting "nan:9" checks that the operand's code came through.
    if (!bcd_is_finite(expected) && expected.kind != KIND_INVALID) return expected.kind == actual.kind;
    return same_bits(expected, actual);
}

// Calls the function once for each row, checks its own status, and then compares the value,
// rounded first where the row asks for it. The name in the trace identifies the row that failed.
void run(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        BcdReal r;
        const ErrorCode status = c->call(r);
        EXPECT_EQ(c->status, status);
        // Rounding comes after the status check, so the status column describes the function and
        // not the rounding step.
        if (c->check == kRounded) bcd_round12(status, r);
        const BcdReal expected = num(c->expected);
        EXPECT_TRUE(same_value(expected, r)) << show(r) << ", expected " << c->expected;
    }
}

TEST(MathExamples, SquareRootAndLogarithms) {
    // The root of 2 goes on 1.414213562373095..., so truncation to 15 digits ends in 309 where
    // rounding would give 310. An odd exponent is not divisible by two: 1E-499 is 10E-500, whose
    // root is 3.16...E-250. The tiny ln1p row fails if 1 + x is formed first, because 1.23E-20
    // disappears in a 15-digit sum and the result becomes 0.
    const Case cases[] = {
        {"sqrt 2", f(bcd_sqrt_wp, "2"), kRounded, "1.41421356237", 1},
        {"sqrt 2 working digits are truncated", f(bcd_sqrt_wp, "2"), kWorking, "1.41421356237309", 1},
        {"sqrt 4 is exact", f(bcd_sqrt_wp, "4"), kWorking, "2", 0},
        {"sqrt 9 is exact", f(bcd_sqrt_wp, "9"), kWorking, "3", 0},
        {"sqrt 0.0625 is exact", f(bcd_sqrt_wp, "0.0625"), kWorking, "0.25", 0},
        {"sqrt 1E-499 (odd exponent)", f(bcd_sqrt_wp, "1E-499"), kRounded, "3.16227766017E-250", 1},
        {"sqrt rounded form", f(bcd_sqrt, "2"), kWorking, "1.41421356237", 1},
        {"sqrt -4", f(bcd_sqrt_wp, "-4"), kWorking, "nan", 8},
        {"sqrt -inf", f(bcd_sqrt_wp, "-inf"), kWorking, "nan", 8},
        {"sqrt inf", f(bcd_sqrt_wp, "inf"), kWorking, "inf", 0},
        {"sqrt 0", f(bcd_sqrt_wp, "0"), kWorking, "0", 0},
        {"sqrt of a date is a plain number", f(bcd_sqrt_wp, "4d"), kWorking, "2", 0},
        {"ln 1 is exactly 0", f(bcd_ln, "1"), kWorking, "0", 0},
        {"ln 2", f(bcd_ln, "2"), kRounded, "0.693147180560", 1},
        {"ln 0.5 (no exponent part)", f(bcd_ln, "0.5"), kRounded, "-0.693147180560", 1},
        {"ln 1E-300", f(bcd_ln, "1E-300"), kRounded, "-690.775527898", 1},
        {"ln 0 is -inf", f(bcd_ln, "0"), kWorking, "-inf", 9},
        {"ln -1", f(bcd_ln, "-1"), kWorking, "nan", 10},
        {"ln -inf", f(bcd_ln, "-inf"), kWorking, "nan", 10},
        {"ln inf", f(bcd_ln, "inf"), kWorking, "inf", 0},
        {"ln keeps an invalid value's code", f(bcd_ln, "nan:9"), kWorking, "nan:9", 0},
        {"log 10 is exactly 1", f(bcd_log10, "10"), kWorking, "1", 0},
        {"log 1000 rounds to 3", f(bcd_log10, "1000"), kRounded, "3", 1},
        {"log 1 is exactly 0", f(bcd_log10, "1"), kWorking, "0", 0},
        {"log 0", f(bcd_log10, "0"), kWorking, "-inf", 9},
        {"log -2", f(bcd_log10, "-2"), kWorking, "nan", 10},
        {"ln1p 0", f(bcd_ln1p, "0"), kWorking, "0", 0},
        {"ln1p tiny keeps its digits", f(bcd_ln1p, "1.23456789012E-20"), kRounded, "1.23456789012E-20", 1},
        {"ln1p -1 is -inf", f(bcd_ln1p, "-1"), kWorking, "-inf", 9},
        {"ln1p below -1", f(bcd_ln1p, "-2"), kWorking, "nan", 10},
        {"ln1p -inf", f(bcd_ln1p, "-inf"), kWorking, "nan", 10},
        {"ln1p -0.5", f(bcd_ln1p, "-0.5"), kRounded, "-0.693147180560", 1},
    };
    run(std::begin(cases), std::end(cases));
}

TEST(MathExamples, ExponentialsPowersAndRoots) {
    // e^-1200 is about 1E-521, which working precision still holds but the 12-digit form turns
    // into 0. e^x - 1 needs its own path: for x = -1E-5, subtracting 1 from a 15-digit e^x would
    // cancel about five digits. Powers of ten are exact with status 0, while 2^10 comes back
    // inexact and reaches 1024 through rounding. A negative base needs a whole exponent: degree
    // 0.5 means the power 2 and is accepted, but degree 3 means a third and gives 17.
    const Case cases[] = {
        {"e^0 is exactly 1", f(bcd_exp, "0"), kWorking, "1", 0},
        {"e^0 - 1 is exactly 0", f(bcd_expm1, "0"), kWorking, "0", 0},
        {"e^1", f(bcd_exp, "1"), kRounded, "2.71828182846", 1},
        {"e^-1", f(bcd_exp, "-1"), kRounded, "0.367879441171", 1},
        {"e^-1200 rounds to 0", f(bcd_exp, "-1200"), kRounded, "0", 1},
        {"e^200000 overflows", f(bcd_exp, "200000"), kWorking, "inf", 0},
        {"e^-200000 is 0", f(bcd_exp, "-200000"), kWorking, "0", 0},
        {"e^-200000 - 1 is -1", f(bcd_expm1, "-200000"), kWorking, "-1", 0},
        {"e^-inf", f(bcd_exp, "-inf"), kWorking, "0", 0},
        {"e^-inf - 1", f(bcd_expm1, "-inf"), kWorking, "-1", 0},
        {"e^inf", f(bcd_exp, "inf"), kWorking, "inf", 0},
        {"e^x - 1 of a tiny x", f(bcd_expm1, "1.5E-30"), kRounded, "1.5E-30", 1},
        {"e^x - 1 of a small negative x", f(bcd_expm1, "-1E-5"), kRounded, "-9.99995000017E-6", 1},
        {"2^10 rounds to 1024", f(bcd_pow, "2", "10"), kRounded, "1024", 1},
        {"(-2)^3", f(bcd_pow, "-2", "3"), kRounded, "-8", 1},
        {"(-2)^4 is positive", f(bcd_pow, "-2", "4"), kRounded, "16", 1},
        {"(-8)^(1/3) has no real value", f(bcd_pow, "-8", "0.333333333333"), kWorking, "nan", 17},
        {"10^-3 is exact", f(bcd_pow, "10", "-3"), kWorking, "0.001", 0},
        {"(-10)^3 is exact", f(bcd_pow, "-10", "3"), kWorking, "-1000", 0},
        {"10^60000 overflows", f(bcd_pow, "10", "60000"), kWorking, "inf", 0},
        {"0^0", f(bcd_pow, "0", "0"), kWorking, "1", 0},
        {"0^2", f(bcd_pow, "0", "2"), kWorking, "0", 0},
        {"0^-2", f(bcd_pow, "0", "-2"), kWorking, "inf", 0},
        {"2^0.5", f(bcd_pow, "2", "0.5"), kRounded, "1.41421356237", 1},
        {"1^inf", f(bcd_pow, "1", "inf"), kWorking, "nan", 13},
        {"2^inf", f(bcd_pow, "2", "inf"), kWorking, "inf", 0},
        {"0.5^inf", f(bcd_pow, "0.5", "inf"), kWorking, "0", 0},
        {"(-2)^inf", f(bcd_pow, "-2", "inf"), kWorking, "nan", 14},
        {"0^-inf", f(bcd_pow, "0", "-inf"), kWorking, "inf", 0},
        {"0.5^-inf", f(bcd_pow, "0.5", "-inf"), kWorking, "inf", 0},
        {"2^-inf", f(bcd_pow, "2", "-inf"), kWorking, "0", 0},
        {"(-0.5)^-inf", f(bcd_pow, "-0.5", "-inf"), kWorking, "nan", 14},
        {"inf^0", f(bcd_pow, "inf", "0"), kWorking, "nan", 15},
        {"inf^0.5", f(bcd_pow, "inf", "0.5"), kWorking, "nan", 16},
        {"inf^-2", f(bcd_pow, "inf", "-2"), kWorking, "0", 0},
        {"(-inf)^3", f(bcd_pow, "-inf", "3"), kWorking, "-inf", 0},
        {"(-inf)^2", f(bcd_pow, "-inf", "2"), kWorking, "inf", 0},
        {"pow of an invalid value", f(bcd_pow, "nan", "2"), kWorking, "nan", 0},
        {"cube root of 27", f(bcd_root, "27", "3"), kRounded, "3", 1},
        {"cube root of -8", f(bcd_root, "-8", "3"), kWorking, "nan", 17},
        {"root of degree 0.5 of -3 is an odd power", f(bcd_root, "-3", "0.5"), kRounded, "9", 1},
        {"root of degree inf of 0", f(bcd_root, "0", "inf"), kWorking, "0", 0},
        {"root of degree -inf of 0", f(bcd_root, "0", "-inf"), kWorking, "inf", 0},
        {"root of degree inf of 1", f(bcd_root, "1", "inf"), kWorking, "1", 0},
        {"root of degree inf of 2", f(bcd_root, "2", "inf"), kWorking, "nan", 18},
        {"first root of inf", f(bcd_root, "inf", "1"), kWorking, "inf", 0},
        {"second root of inf", f(bcd_root, "inf", "2"), kWorking, "nan", 18},
        {"root of degree 0 of 0", f(bcd_root, "0", "0"), kWorking, "0", 0},
        {"root of degree 0 of -1", f(bcd_root, "-1", "0"), kWorking, "nan", 0},
        {"root of degree 0 of 2", f(bcd_root, "2", "0"), kWorking, "inf", 0},
        {"root of degree 0 of 0.5", f(bcd_root, "0.5", "0"), kWorking, "0", 0},
    };
    run(std::begin(cases), std::end(cases));
}

TEST(MathExamples, Trigonometry) {
    // Large angles must be reduced without loss: 1E30 leaves 280 when divided by 360, and the sine
    // of 280 degrees is -0.9848. In degrees 30, 45 and 60 give exact results with status 0,
    // whereas sin 180 and cos 90 give 0 with status 1. tan 270 takes the sign of tan 90, as the
    // two differ by a half turn. The radian row for pi expects the gap between its 12-digit text
    // and the true pi, about 2.07E-13, so flushing it to 0 would be an error.
    const Case cases[] = {
        {"sin 30 deg", deg(bcd_sin, "30"), kWorking, "0.5", 0},
        {"cos 60 deg", deg(bcd_cos, "60"), kWorking, "0.5", 0},
        {"tan 45 deg", deg(bcd_tan, "45"), kWorking, "1", 0},
        {"sin 390 deg", deg(bcd_sin, "390"), kWorking, "0.5", 0},
        {"sin 150 deg", deg(bcd_sin, "150"), kWorking, "0.5", 0},
        {"sin -30 deg", deg(bcd_sin, "-30"), kWorking, "-0.5", 0},
        {"tan 225 deg", deg(bcd_tan, "225"), kWorking, "1", 0},
        {"tan -45 deg", deg(bcd_tan, "-45"), kWorking, "-1", 0},
        {"cos 30 deg is not exact", deg(bcd_cos, "30"), kRounded, "0.866025403784", 1},
        {"sin 180 deg", deg(bcd_sin, "180"), kWorking, "0", 1},
        {"cos 90 deg", deg(bcd_cos, "90"), kWorking, "0", 1},
        {"cos 180 deg", deg(bcd_cos, "180"), kRounded, "-1", 1},
        {"tan 90 deg", deg(bcd_tan, "90"), kWorking, "inf", 0},
        {"tan -90 deg", deg(bcd_tan, "-90"), kWorking, "-inf", 0},
        {"tan 270 deg (from below, as 90)", deg(bcd_tan, "270"), kWorking, "inf", 0},
        {"sin 1E30 deg reduces exactly", deg(bcd_sin, "1E30"), kRounded, "-0.984807753012", 1},
        {"sin 0", rad(bcd_sin, "0"), kWorking, "0", 0},
        {"cos 0", rad(bcd_cos, "0"), kWorking, "1", 0},
        {"tan 0", deg(bcd_tan, "0"), kWorking, "0", 0},
        {"sin of pi rounded is not 0", rad(bcd_sin, "3.14159265359"), kRounded, "-2.06761537357E-13", 1},
        {"sin 1 rad", rad(bcd_sin, "1"), kRounded, "0.841470984808", 1},
        {"cos 1 rad", rad(bcd_cos, "1"), kRounded, "0.540302305868", 1},
        {"tan 1 rad", rad(bcd_tan, "1"), kRounded, "1.55740772465", 1},
        {"tan -1 rad", rad(bcd_tan, "-1"), kRounded, "-1.55740772465", 1},
        {"sin of a tiny angle", rad(bcd_sin, "1.23456789012E-300"), kRounded, "1.23456789012E-300", 1},
        {"sin of an infinity", rad(bcd_sin, "inf"), kWorking, "nan", 0},
        {"tan of an invalid value", deg(bcd_tan, "nan:4"), kWorking, "nan", 0},
        {"asin 2", deg(bcd_asin, "2"), kWorking, "nan", 12},
        {"acos -1.5", rad(bcd_acos, "-1.5"), kWorking, "nan", 12},
        {"asin inf", rad(bcd_asin, "inf"), kWorking, "nan", 12},
        {"asin 0.5 deg is exactly 30", deg(bcd_asin, "0.5"), kWorking, "30", 0},
        {"asin -0.5 deg is exactly -30", deg(bcd_asin, "-0.5"), kWorking, "-30", 0},
        {"acos 0.5 deg is exactly 60", deg(bcd_acos, "0.5"), kWorking, "60", 0},
        {"acos -0.5 deg is exactly 120", deg(bcd_acos, "-0.5"), kWorking, "120", 0},
        {"atan -1 rad", rad(bcd_atan, "-1"), kRounded, "-0.785398163397", 1},
        {"atan -1 deg", deg(bcd_atan, "-1"), kWorking, "-45", 0},
        {"asin 1 deg", deg(bcd_asin, "1"), kWorking, "90", 0},
        {"asin 1 rad", rad(bcd_asin, "1"), kWorking, "1.57079632679490", 1},
        {"acos -1 deg", deg(bcd_acos, "-1"), kWorking, "180", 0},
        {"acos -1 rad", rad(bcd_acos, "-1"), kWorking, "3.14159265358979", 1},
        {"acos 1", rad(bcd_acos, "1"), kWorking, "0", 0},
        {"acos 0 deg", deg(bcd_acos, "0"), kWorking, "90", 0},
        {"atan inf deg", deg(bcd_atan, "inf"), kWorking, "90", 0},
        {"atan -inf rad", rad(bcd_atan, "-inf"), kWorking, "-1.57079632679490", 1},
        {"atan 0", rad(bcd_atan, "0"), kWorking, "0", 0},
        {"atan keeps an invalid value's code", rad(bcd_atan, "nan:12"), kWorking, "nan:12", 0},
        {"asin 0.6 deg", deg(bcd_asin, "0.6"), kRounded, "36.8698976458", 1},
        {"acos -0.6 rad", rad(bcd_acos, "-0.6"), kRounded, "2.21429743559", 1},
        {"atan 1E300 rad", rad(bcd_atan, "1E300"), kRounded, "1.57079632679", 1},
    };
    run(std::begin(cases), std::end(cases));
}

TEST(MathExamples, Hyperbolic) {
    // For a tiny x both e^x and e^-x are 1 to 15 digits, so a plain difference would make sinh 0
    // and lose the operand. tanh 30 is 1 minus about 1.8E-26, which 12 digits cannot show. asinh
    // 1E300 is close to ln(2E300), or 0.693 + 690.776. The status column pins what the functions
    // report even where the value looks exact: sinh 0 gives 1, atanh 0 gives 0. The poles of atanh
    // at 1 and -1 return signed infinities with 31, while arguments beyond them are invalid with
    // 18.
    const Case cases[] = {
        {"sinh 1", f(bcd_sinh, "1"), kRounded, "1.17520119364", 1},
        {"sinh -1", f(bcd_sinh, "-1"), kRounded, "-1.17520119364", 1},
        {"cosh -1", f(bcd_cosh, "-1"), kRounded, "1.54308063482", 1},
        {"sinh 0", f(bcd_sinh, "0"), kWorking, "0", 1},
        {"cosh 0", f(bcd_cosh, "0"), kWorking, "1", 1},
        {"sinh tiny keeps its digits", f(bcd_sinh, "1.23456789012E-100"), kRounded, "1.23456789012E-100", 1},
        {"sinh -inf", f(bcd_sinh, "-inf"), kWorking, "-inf", 0},
        {"cosh -inf", f(bcd_cosh, "-inf"), kWorking, "inf", 0},
        {"cosh 200000 overflows", f(bcd_cosh, "200000"), kWorking, "inf", 1},
        {"tanh 30 rounds to 1", f(bcd_tanh, "30"), kRounded, "1", 1},
        {"tanh -0.5", f(bcd_tanh, "-0.5"), kRounded, "-0.462117157260", 1},
        {"tanh of a huge argument is 1", f(bcd_tanh, "200000"), kWorking, "1", 1},
        {"tanh inf", f(bcd_tanh, "inf"), kWorking, "1", 0},
        {"tanh -inf", f(bcd_tanh, "-inf"), kWorking, "-1", 0},
        {"asinh -1", f(bcd_asinh, "-1"), kRounded, "-0.881373587020", 1},
        {"asinh 1E300", f(bcd_asinh, "1E300"), kRounded, "691.468675079", 1},
        {"acosh 0.5", f(bcd_acosh, "0.5"), kWorking, "nan", 18},
        {"acosh -inf", f(bcd_acosh, "-inf"), kWorking, "nan", 18},
        {"acosh 1", f(bcd_acosh, "1"), kWorking, "0", 0},
        {"acosh 2", f(bcd_acosh, "2"), kRounded, "1.31695789692", 1},
        {"atanh 1", f(bcd_atanh, "1"), kWorking, "inf", 31},
        {"atanh -1", f(bcd_atanh, "-1"), kWorking, "-inf", 31},
        {"atanh 2", f(bcd_atanh, "2"), kWorking, "nan", 18},
        {"atanh inf", f(bcd_atanh, "inf"), kWorking, "nan", 18},
        {"atanh 0", f(bcd_atanh, "0"), kWorking, "0", 0},
        {"atanh -0.5", f(bcd_atanh, "-0.5"), kRounded, "-0.549306144334", 0},
    };
    run(std::begin(cases), std::end(cases));
}

// The core stores an overflowed result as an invalid value carrying
// ERR_INF_RESULT; the functions hand it an infinity with status 0.
TEST(MathExamples, InfiniteResultsAreStoredAsErrors) {
    BcdReal r;
    ErrorCode status = bcd_pow(num("0"), num("-2"), r);
    // Packing needs the value and its status together. The infinity becomes an error here although
    // the status is not one; the low word then holds the error number, and the high word is the
    // same for both functions tried.
    PackedReal p = bcd_pack_result(r, status);
    EXPECT_EQ(0x40000000u, p.hi);
    EXPECT_EQ(static_cast<unsigned>(ERR_INF_RESULT), p.lo);
    status = bcd_tan(num("90"), ANGLE_DEGREES, r);
    p = bcd_pack_result(r, status);
    EXPECT_EQ(0x40000000u, p.hi);
    EXPECT_EQ(static_cast<unsigned>(ERR_INF_RESULT), p.lo);
}

// Results may be written over the operand.
TEST(MathExamples, ResultMayAliasOperand) {
    BcdReal x = num("2");
    // The function must finish reading its operand before it stores any part of the result, since
    // both are the same object.
    bcd_sqrt_wp(x, x);
    EXPECT_BCD_EQ(num("1.41421356237309"), x);
    BcdReal y = num("2"), e = num("10");
    bcd_pow(y, e, y);
    // The status returned by bcd_pow was not kept, so the inexact one is passed by hand to round
    // the working digits to 12.
    bcd_round12(ERR_INEXACT, y);
    EXPECT_BCD_EQ(num("1024"), y);
    BcdReal a = num("30");
    bcd_sin(a, ANGLE_DEGREES, a);
    EXPECT_BCD_EQ(num("0.5"), a);
    BcdReal s = num("1"), c;
    // s is the operand and also receives the sinh. If it were overwritten before the cosh was
    // worked out, c would belong to 1.175 instead of 1.
    bcd_sinh_cosh(s, &s, &c);
    bcd_round12(ERR_INEXACT, s);
    bcd_round12(ERR_INEXACT, c);
    EXPECT_BCD_EQ(num("1.17520119364"), s);
    EXPECT_BCD_EQ(num("1.54308063482"), c);
    BcdReal u = num("1"), v;
    // The first pointer receives e^x and the second e^x - 1. Here the second one is the operand,
    // so v shows whether u was still 1 when e^x was computed.
    bcd_exp_pair(u, &v, &u);
    bcd_round12(ERR_INEXACT, u);
    bcd_round12(ERR_INEXACT, v);
    EXPECT_BCD_EQ(num("1.71828182846"), u);
    EXPECT_BCD_EQ(num("2.71828182846"), v);
}

}  // namespace
