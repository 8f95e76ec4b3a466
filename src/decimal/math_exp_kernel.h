#pragma once
// Private to the exponential, powers and hyperbolic functions: e^x and
// e^x - 1 by pseudo-division of the argument into multiples of
// ln(1 + 10^-j) and pseudo-multiplication by the factors (1 + 10^-j).
#include "math_fixed.h"
#include "math_log_table.h"

namespace bcd_math {

constexpr std::int32_t kMaxPowerOfTen = BCD_EXP_WORK_MAX;

// e^x and/or e^x - 1 for x = -t when negative, else t, with
// t = tm * 10^tp > 0 (tm nonzero, at most 16 digits). The residual gets its
// second-order correction when e^x - 1 is wanted. Returns 0 when the result
// overflowed (an infinity, or 0 and -1 for a negative x), else 1.
inline ErrorCode exp_kernel(bool negative, u64 tm, std::int32_t tp, BcdReal* exp_x, BcdReal* expm1_x) {
    const bool want_m1 = expm1_x != nullptr;
    const int dt = digits(tm);
    const std::int64_t lead = static_cast<std::int64_t>(tp) + dt - 1;  // exponent of t
    std::int64_t n = 0;
    u64 r = 0;  // the residual, units in D15, scaled by 10^j
    int q[8] = {};
    int first = 8;  // first table index used; 8 = none
    BcdReal e_minus_1;
    bool overflow = lead >= 6;  // t >= 10^6 > 49999 ln 10
    if (!overflow && lead >= 0) {
        // n = floor(t / ln 10) and the remainder, exactly, with 18 decimals.
        const u128 t18 = static_cast<u128>(tm) * p10w(static_cast<int>(tp) + 18);
        u64 rem;
        n = static_cast<std::int64_t>(div128(t18, kLn10Fixed18, rem));
        overflow = n > kMaxPowerOfTen;
        r = rem / 1000;
        first = 0;
    } else if (!overflow && lead >= -8) {
        first = static_cast<int>(-lead - 1);
        r = dt == 16 ? tm / 10 : tm;
    }
    if (overflow) {
        if (exp_x) *exp_x = negative ? BCD_ZERO : BCD_PLUS_INF;
        if (expm1_x) *expm1_x = negative ? BCD_MINUS_ONE : BCD_PLUS_INF;
        return ERR_NONE;
    }
    if (first == 8) {  // t < 10^-8: e^t - 1 is t (or t / (1 - t/2))
        bool inexact = false;
        const u128 e = want_m1 ? over_one_minus_half(tm, static_cast<int>(-tp), inexact) : tm;
        put(false, e, tp, true, e_minus_1);
    } else {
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
        if (n > 0) {
            // e^t = (1 + E) 10^n
            BcdReal et;
            put(false, static_cast<u128>(e) + kOne15, static_cast<std::int32_t>(n) - 15, true, et);
            if (negative) bcd_div_wp(BCD_ONE, et, et);
            if (expm1_x) bcd_add_wp(et, BCD_MINUS_ONE, *expm1_x);
            if (exp_x) *exp_x = et;
            return ERR_INEXACT;
        }
        put(false, e, -15 - stop, true, e_minus_1);
    }
    if (negative) {  // e^-t - 1 = -E / (1 + E)
        BcdReal one_plus;
        bcd_add_wp(BCD_ONE, e_minus_1, one_plus);
        bcd_div_wp(e_minus_1, one_plus, e_minus_1);
        bcd_negate(e_minus_1, e_minus_1);
    }
    if (exp_x) bcd_add_trunc(e_minus_1, BCD_ONE, *exp_x);
    if (expm1_x) *expm1_x = e_minus_1;
    return ERR_INEXACT;
}

}  // namespace bcd_math
