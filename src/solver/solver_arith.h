#pragma once
// Working-precision arithmetic as values, for the solver's formulas.
#include "decimal/bcd_working_values.h"

// a * 10^k for a finite value; zero and other kinds unchanged; an exponent
// below -499 gives zero (the callers want rounded-range steps).
inline BcdReal scaled_pow10(BcdReal a, int k) {
    if (!bcd_is_finite(a) || bcd_is_zero(a)) return a;
    if (a.exponent + k < -499) return BCD_ZERO;
    a.exponent += k;
    return a;
}
// The rounded result of a final subtraction x - y.
inline BcdReal rounded_sub(const BcdReal& x, const BcdReal& y) {
    BcdReal r;
    bcd_round12(bcd_sub_wp(x, y, r), r);
    return r;
}
