#pragma once
// Private to the exponential, powers and hyperbolic functions: e^x and
// e^x - 1 by pseudo-division of the argument into multiples of
// ln(1 + 10^-j) and pseudo-multiplication by the factors (1 + 10^-j).
#include "math_binary_ops.h"
#include "math_fixed.h"
#include "math_log_table.h"

namespace bcd_math {

constexpr std::int32_t kMaxPowerOfTen = BCD_EXP_WORK_MAX;

// e^t - 1 and e^t for t = tm * 10^tp > 0 (tm nonzero, at most 16 digits),
// as binary digits; the residual gets its second-order correction when
// e^t - 1 is wanted. Returns false when e^t overflows the working range.
inline bool exp_digits(u64 tm, std::int32_t tp, bool want_m1, Digits15& e_minus_1, Digits15& e_t) {
    const int dt = digits(tm);
    const std::int64_t lead = static_cast<std::int64_t>(tp) + dt - 1;  // exponent of t
    if (lead >= 6) return false;  // t >= 10^6 > 49999 ln 10
    std::int64_t n = 0;
    u64 r = 0;  // the residual, units in D15, scaled by 10^j
    int first = 8;  // first table index used; 8 = none
    if (lead >= 0) {
        // n = floor(t / ln 10) and the remainder, exactly, with 18 decimals.
        const u128 t18 = static_cast<u128>(tm) * p10w(static_cast<int>(tp) + 18);
        u64 rem;
        n = static_cast<std::int64_t>(div128(t18, kLn10Fixed18, rem));
        if (n > kMaxPowerOfTen) return false;
        r = rem / 1000;
        first = 0;
    } else if (lead >= -8) {
        first = static_cast<int>(-lead - 1);
        r = dt == 16 ? tm / 10 : tm;
    }
    constexpr Digits15 kOne{kE14, 0};
    if (first == 8) {  // t < 10^-8: e^t - 1 is t (or t / (1 - t/2))
        bool inexact = false;
        e_minus_1 = first_digits(want_m1 ? over_one_minus_half(tm, static_cast<int>(-tp), inexact) : tm, tp);
        e_t = add_truncating(e_minus_1, kOne);
        return true;
    }
    int q[8] = {};
    for (int j = first; j <= 7; ++j) {
        q[j] = subtract_repeatedly(r, kLnTable[j], kLnReciprocals.v[j]);
        if (j < 7) r *= 10;
    }
    bool inexact = false;
    u64 e = want_m1 ? static_cast<u64>(over_one_minus_half(r, 22, inexact)) : r;
    int stop = first;
    if (n == 0)
        while (stop < 7 && q[stop] == 0) ++stop;
    for (int j = 7; j >= stop; --j) {  // E <- E + E 10^-j + 10^-j, q[j] times
        for (int k = 0; k < q[j]; ++k) e = e + shr_digits(e, j) + kOne15;
        if (j > stop) e /= 10;
    }
    if (n > 0) {  // e^t = (1 + E) 10^n
        e_t = first_digits(static_cast<u128>(e) + kOne15, static_cast<std::int32_t>(n) - 15);
        e_minus_1 = minus_one(e_t);
        return true;
    }
    e_minus_1 = first_digits(e, -15 - stop);
    e_t = add_truncating(e_minus_1, kOne);
    return true;
}

// e^x and/or e^x - 1 for x = -t when negative, else t, with
// t = tm * 10^tp > 0 (tm nonzero, at most 16 digits). Returns 0 when the
// result overflowed (an infinity, or 0 and -1 for a negative x), else 1.
inline ErrorCode exp_kernel(bool negative, u64 tm, std::int32_t tp, BcdReal* exp_x, BcdReal* expm1_x) {
    Digits15 e_minus_1, e_t;
    if (!exp_digits(tm, tp, expm1_x != nullptr, e_minus_1, e_t)) {
        if (exp_x) *exp_x = negative ? BCD_ZERO : BCD_PLUS_INF;
        if (expm1_x) *expm1_x = negative ? BCD_MINUS_ONE : BCD_PLUS_INF;
        return ERR_NONE;
    }
    if (!negative) {
        if (exp_x) write_positive(e_t, *exp_x);
        if (expm1_x) write_positive(e_minus_1, *expm1_x);
        return ERR_INEXACT;
    }
    if (e_t.e > 0) {  // t >= ln 10, where e^t was formed as (1 + E) 10^n: e^-t = 1 / e^t
        BcdReal et;
        write_positive(e_t, et);
        bcd_div_wp(BCD_ONE, et, et);
        if (expm1_x) bcd_add_wp(et, BCD_MINUS_ONE, *expm1_x);
        if (exp_x) *exp_x = et;
        return ERR_INEXACT;
    }
    // e^-t - 1 = -E / (1 + E), and e^-t from it
    BcdReal em1, one_plus;
    write_positive(e_minus_1, em1);
    bcd_add_wp(BCD_ONE, em1, one_plus);
    bcd_div_wp(em1, one_plus, em1);
    bcd_negate(em1, em1);
    if (exp_x) bcd_add_trunc(em1, BCD_ONE, *exp_x);
    if (expm1_x) *expm1_x = em1;
    return ERR_INEXACT;
}

}  // namespace bcd_math
