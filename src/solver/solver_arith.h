#pragma once
// Working-precision arithmetic as values, for the solver's formulas.
#include "decimal/bcd_arith.h"

inline BcdReal wp_add(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_add_wp(a, b, r);
    return r;
}
inline BcdReal wp_sub(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_sub_wp(a, b, r);
    return r;
}
inline BcdReal wp_mul(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_mul_wp(a, b, r);
    return r;
}
inline BcdReal wp_div(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_div_wp(a, b, r);
    return r;
}
inline BcdReal wp_abs(BcdReal a) {
    bcd_abs(a);
    return a;
}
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
