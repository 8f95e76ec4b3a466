#pragma once
// Working-precision arithmetic in value form for the cash-flow, bond and
// depreciation engines, and the rule by which they hand results out.
// Callers test divisors or results where a failure matters; the
// operations' own statuses only ever add "digits were lost" or report
// invalid operands, which show up in the results.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "decimal/bcd_working_values.h"

namespace flows {

inline BcdReal add(const BcdReal& x, const BcdReal& y) { return wp_add(x, y); }
inline BcdReal sub(const BcdReal& x, const BcdReal& y) { return wp_sub(x, y); }
inline BcdReal mul(const BcdReal& x, const BcdReal& y) { return wp_mul(x, y); }
inline BcdReal div(const BcdReal& x, const BcdReal& y) { return wp_div(x, y); }
inline BcdReal neg(const BcdReal& x) { return wp_neg(x); }
inline BcdReal from_int(std::int32_t n) {
    BcdReal r;
    bcd_from_int(n, r);
    return r;
}

inline bool is_zero(const BcdReal& x) { return bcd_is_zero(x); }
inline bool is_negative(const BcdReal& x) { return bcd_is_negative(x); }
inline bool is_positive(const BcdReal& x) { return bcd_is_finite(x) && !bcd_is_zero(x) && !bcd_is_negative(x); }
// -1, 0 or +1 for a finite value.
inline int sign_of(const BcdReal& x) { return bcd_is_zero(x) ? 0 : bcd_is_negative(x) ? -1 : 1; }
// Signs compared with zero counted as positive.
inline bool same_side(const BcdReal& x, const BcdReal& y) { return is_negative(x) == is_negative(y); }

// x * 10^k without rounding (an exponent shift; finite nonzero values only).
inline BcdReal shift10(BcdReal x, std::int32_t k) {
    if (bcd_is_finite(x) && !bcd_is_zero(x)) x.exponent += k;
    return x;
}

// An invalid value carrying code, as a failed output is handed out.
inline BcdReal failed(ErrorCode code) {
    BcdReal r = BCD_INVALID;
    r.exponent = code;
    return r;
}

// Rounds a result to 12 digits. A failure status, an infinity (reported as
// ERR_INF_RESULT) or an invalid value without a status (reported as
// ERR_OVERFLOW: it only comes from values beyond the working range) turn
// x into the failed value of that code, which is returned.
inline ErrorCode finish(ErrorCode status, BcdReal& x) {
    if (error_is_failure(status)) {
        x = failed(status);
        return status;
    }
    status = bcd_round12(status, x);
    if (x.kind == KIND_PLUS_INF || x.kind == KIND_MINUS_INF) status = ERR_INF_RESULT;
    else if (x.kind == KIND_INVALID) status = ERR_OVERFLOW;
    else return status;
    x = failed(status);
    return status;
}

// The first failure of two statuses, else ERR_INEXACT if either lost digits.
inline ErrorCode combine(ErrorCode a, ErrorCode b) {
    if (error_is_failure(a)) return a;
    if (error_is_failure(b)) return b;
    return a == ERR_INEXACT || b == ERR_INEXACT ? ERR_INEXACT : ERR_NONE;
}

// A whole number >= 1 (per_year, life of some methods).
inline bool is_whole_positive(const BcdReal& x) { return bcd_is_finite(x) && is_positive(x) && bcd_is_integer(x); }

// pct / (100 * per_year), the periodic rate of an annual percentage;
// ERR_INVALID_INPUT when per_year is not a whole number >= 1 or pct not finite.
inline ErrorCode periodic_rate(const BcdReal& pct, const BcdReal& per_year, BcdReal& rate) {
    if (!is_whole_positive(per_year) || !bcd_is_finite(pct)) return ERR_INVALID_INPUT;
    rate = shift10(pct, -2);
    if (rate.kind == KIND_DATE) rate.kind = KIND_POSITIVE;
    if (!bcd_equal(per_year, BCD_ONE)) rate = div(rate, per_year);
    return ERR_NONE;
}

// 100 * per_year * rate, the annual percentage of a periodic rate.
inline BcdReal annual_pct(const BcdReal& rate, const BcdReal& per_year) { return shift10(mul(rate, per_year), 2); }

}  // namespace flows
