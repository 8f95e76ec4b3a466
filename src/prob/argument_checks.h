#pragma once
// The argument checks shared by the Probability list, and the one place
// where an infinite quantile becomes a value the calculator can store.
#include "wp_ops.h"

namespace prob_detail {

// Degrees of freedom: a whole number of at least 1.
inline bool degrees_ok(const BcdReal& nu) { return bcd_is_finite(nu) && nu >= BCD_ONE && bcd_is_integer(nu); }
inline bool probability_ok(const BcdReal& p) { return bcd_is_finite(p) && p >= BCD_ZERO && p <= BCD_ONE; }

// A quantile at the end of its range is infinite; the calculator shows and
// stores it as the largest value of that sign, not as an overflow error.
inline BcdReal storable_quantile(const BcdReal& x) {
    if (x.kind != KIND_PLUS_INF && x.kind != KIND_MINUS_INF) return x;
    BcdReal r = BCD_MAX_REAL;
    if (x.kind == KIND_MINUS_INF) r.kind = KIND_NEGATIVE;
    return r;
}

inline ErrorCode invalid_input(BcdReal& r) {
    r = BCD_INVALID;
    return ERR_INVALID_INPUT;
}

}  // namespace prob_detail
