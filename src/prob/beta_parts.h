#pragma once
// The two evaluations of I_x(a, b) that beta_incomplete chooses between,
// each with its own front factor; both unrounded.
#include "decimal/bcd_real.h"

namespace prob_detail {

// The power series, for b x <= 1 and x <= 0.95.
BcdReal beta_power_series(const BcdReal& a, const BcdReal& b, const BcdReal& x);

// The continued fractions, for the other side; y = 1 - x. ERR_OUT_OF_BOUNDS
// (result invalid) when they have not settled within their step limit.
ErrorCode beta_continued_fraction(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y, BcdReal& r);

// I_x(a, b), rounded, for finite 0 < x < 1 with y = 1 - x as the caller
// formed it: callers that know 1 - x to more digits than 1 - x itself can
// hold (a t-statistic far below its degrees of freedom, an F ratio near 0)
// pass it here. ERR_OUT_OF_BOUNDS (result invalid) when the continued
// fraction does not settle: parameters near 1E8 and beyond, close to the
// peak of the integrand.
ErrorCode beta_incomplete_split(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y, BcdReal& r);

// Gamma(a + b)/(Gamma(a) Gamma(b)) times x^a (and y^b when y is given),
// times value/divisor: taken directly where every piece is in range, else
// as the exponential of its logarithm, which underflows to 0 below
// -115126.952064609.
struct FrontFactor {
    const BcdReal& a;
    const BcdReal& b;
    const BcdReal& x;
    const BcdReal* y;  // null: the factor has no power of y
};
BcdReal beta_front_factor(const FrontFactor& f, const BcdReal& value, const BcdReal& divisor);

// The x with I_x(a, b) = p, with y = 1 - x from the same solution: each
// to the digits the search resolves it with, so that a y near 0 keeps its
// own relative precision where 1 - x would lose it. For finite a, b > 0;
// ERR_OUT_OF_BOUNDS (results invalid) where I_x(a, b) cannot be evaluated.
ErrorCode beta_inverse_split(const BcdReal& a, const BcdReal& b, const BcdReal& p, BcdReal& x, BcdReal& y);

}  // namespace prob_detail
