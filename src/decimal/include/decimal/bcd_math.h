#pragma once
// The elementary functions on BcdReal. Each returns its result in working
// precision (15 digits, unrounded) with a status: 1 for an ordinary result,
// 0 where the result is exact, 2 and above for the errors named below.
// Callers that show or store a result pass it through bcd_round12. Results
// go through a reference (or pointer) that may alias the operand.
#include "decimal/bcd_real.h"

// The calculator's angle setting, passed to every trigonometric call.
enum AngleMode : std::int32_t {
    ANGLE_RADIANS = 0,
    ANGLE_DEGREES = 1,
};

// Square root: the first 15 digits of the root, truncated; status 1 when
// digits were lost. ERR_SQRT_NEG for x < 0. bcd_sqrt rounds to 12 digits.
ErrorCode bcd_sqrt_wp(const BcdReal& x, BcdReal& r);
ErrorCode bcd_sqrt(const BcdReal& x, BcdReal& r);

// Logarithms: ERR_LN_ZERO at the pole (result -inf), ERR_LN_NEG below it.
ErrorCode bcd_ln(const BcdReal& x, BcdReal& r);
ErrorCode bcd_ln1p(const BcdReal& x, BcdReal& r);  // ln(1 + x)
ErrorCode bcd_log10(const BcdReal& x, BcdReal& r);

// e^x and e^x - 1 from one evaluation; either pointer may be null.
ErrorCode bcd_exp_pair(const BcdReal& x, BcdReal* exp_x, BcdReal* expm1_x);
ErrorCode bcd_exp(const BcdReal& x, BcdReal& r);
ErrorCode bcd_expm1(const BcdReal& x, BcdReal& r);

// y^x (base y, exponent x) with the rules for zeros, infinities and
// negative bases: ERR_ONE_POW_INF, ERR_NEG_POW_INF, ERR_INF_POW_ZERO,
// ERR_INF_POW_FRAC, ERR_NEG_POW_FRAC.
ErrorCode bcd_pow(const BcdReal& y, const BcdReal& x, BcdReal& r);
// y^x for finite operands only, without the special-value rules.
ErrorCode bcd_pow_finite(const BcdReal& y, const BcdReal& x, BcdReal& r);
// The x-th root of y: y^(1/x); ERR_OUT_OF_BOUNDS, ERR_NEG_POW_FRAC.
ErrorCode bcd_root(const BcdReal& y, const BcdReal& x, BcdReal& r);

// Trigonometric functions of an angle in the given unit. Exact angles in
// degrees give exact results with status 0 (sin 30 = 0.5, tan 45 = 1).
ErrorCode bcd_sin(const BcdReal& x, AngleMode mode, BcdReal& r);
ErrorCode bcd_cos(const BcdReal& x, AngleMode mode, BcdReal& r);
ErrorCode bcd_tan(const BcdReal& x, AngleMode mode, BcdReal& r);
// Inverses, giving an angle in the given unit; ERR_ATRIG_RANGE for
// asin/acos outside [-1, 1].
ErrorCode bcd_asin(const BcdReal& x, AngleMode mode, BcdReal& r);
ErrorCode bcd_acos(const BcdReal& x, AngleMode mode, BcdReal& r);
ErrorCode bcd_atan(const BcdReal& x, AngleMode mode, BcdReal& r);

// Hyperbolic functions; sinh and cosh from one evaluation (either pointer
// may be null).
ErrorCode bcd_sinh_cosh(const BcdReal& x, BcdReal* sinh_x, BcdReal* cosh_x);
ErrorCode bcd_sinh(const BcdReal& x, BcdReal& r);
ErrorCode bcd_cosh(const BcdReal& x, BcdReal& r);
ErrorCode bcd_tanh(const BcdReal& x, BcdReal& r);
ErrorCode bcd_asinh(const BcdReal& x, BcdReal& r);
ErrorCode bcd_acosh(const BcdReal& x, BcdReal& r);  // ERR_OUT_OF_BOUNDS for x < 1
// ERR_OUT_OF_BOUNDS for |x| > 1, ERR_INF_RESULT (result +-inf) for |x| = 1;
// otherwise the status of the final halving.
ErrorCode bcd_atanh(const BcdReal& x, BcdReal& r);
