#pragma once
// Working-precision arithmetic in value form, for engines whose formulas
// read best as written: each returns its result and drops the status, so a
// caller tests divisors or results where a failure matters (an invalid
// operand or a zero divisor shows up in the result).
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
inline BcdReal wp_neg(const BcdReal& a) {
    BcdReal r;
    bcd_negate(a, r);
    return r;
}
inline BcdReal wp_abs(BcdReal a) {
    bcd_abs(a);
    return a;
}
