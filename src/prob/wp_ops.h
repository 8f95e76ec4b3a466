#pragma once
// Working-precision arithmetic written as expressions, for the formulas of
// the distribution kernels. Each operator is the _wp operation of the
// decimal library (15 digits, working exponents, no rounding); its status
// is dropped because the value itself carries every failure that matters
// here: a division by zero yields an infinity, an undefined operation an
// invalid value, and both propagate through the rest of a formula.
// Comparisons follow bcd_less and bcd_less_equal: any comparison with an
// invalid value is false.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "decimal/bcd_working_values.h"

namespace prob_detail {

inline BcdReal operator+(const BcdReal& x, const BcdReal& y) { return wp_add(x, y); }
inline BcdReal operator-(const BcdReal& x, const BcdReal& y) { return wp_sub(x, y); }
inline BcdReal operator*(const BcdReal& x, const BcdReal& y) { return wp_mul(x, y); }
inline BcdReal operator/(const BcdReal& x, const BcdReal& y) { return wp_div(x, y); }
inline BcdReal operator-(const BcdReal& x) { return wp_neg(x); }

inline bool operator<(const BcdReal& x, const BcdReal& y) { return bcd_less(x, y); }
inline bool operator>(const BcdReal& x, const BcdReal& y) { return bcd_less(y, x); }
inline bool operator<=(const BcdReal& x, const BcdReal& y) { return bcd_less_equal(x, y); }
inline bool operator>=(const BcdReal& x, const BcdReal& y) { return bcd_less_equal(y, x); }
inline bool operator==(const BcdReal& x, const BcdReal& y) { return bcd_equal(x, y); }

inline BcdReal wp_half(const BcdReal& x) {
    BcdReal r;
    bcd_half(x, r);
    return r;
}
inline BcdReal wp_sqrt(const BcdReal& x) {
    BcdReal r;
    bcd_sqrt_wp(x, r);
    return r;
}
inline BcdReal wp_ln(const BcdReal& x) {
    BcdReal r;
    bcd_ln(x, r);
    return r;
}
inline BcdReal wp_exp(const BcdReal& x) {
    BcdReal r;
    bcd_exp(x, r);
    return r;
}
// y^x with the special-value rules of the y^x key.
inline BcdReal wp_pow(const BcdReal& y, const BcdReal& x) {
    BcdReal r;
    bcd_pow(y, x, r);
    return r;
}
inline BcdReal wp_int(std::int32_t n) {
    BcdReal r;
    bcd_from_int(n, r);
    return r;
}
inline BcdReal rounded(BcdReal x) {
    bcd_round12(ERR_NONE, x);
    return x;
}
// A date-tagged argument counts as the positive number its digits spell.
inline BcdReal plain_number(BcdReal x) {
    if (x.kind == KIND_DATE) x.kind = KIND_POSITIVE;
    return x;
}

}  // namespace prob_detail
