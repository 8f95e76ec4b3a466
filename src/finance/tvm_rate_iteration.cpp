// The shared pieces of the rate iterations: the starting rate with the
// choice of time direction, one Newton step in ln(1+r), and the way back
// from reversed time.
#include "finance/tvm_rate_iteration.h"

#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "tvm_wp.h"

void tvmStartingRate(BcdReal& s, BcdReal& d, const BcdReal& pmt, BcdReal& r, bool& reversed) {
    if (!bcd_is_finite(r) || bcd_less_equal(r, BCD_MINUS_ONE)) r = BCD_ZERO;
    reversed = false;
    // Solve with the payments flowing the same way as the first value.
    if (!bcd_is_zero(s) && (s.kind == KIND_NEGATIVE) != (pmt.kind == KIND_NEGATIVE)) {
        const BcdReal t = s;
        s = d;
        d = t;
        reversed = true;
        if (!bcd_is_zero(r)) {
            BcdReal q;
            bcd_div_wp(wp_neg(r), wp_add(BCD_ONE, r), q);
            r = q;
        }
    }
    // Only a guess of a plausible size for a plausible payment is kept.
    const bool plausible =
        bcd_is_finite(r) && !bcd_is_zero(r) && r.exponent >= -11 && r.exponent <= -1 && pmt.exponent <= 2;
    if (!plausible) r = BCD_ZERO;
}

ErrorCode tvmRateStep(const BcdReal& r, const BcdReal& big_r, const BcdReal& v, BcdReal& next) {
    BcdReal log_v;
    if (error_is_failure(bcd_ln(v, log_v)) || !bcd_is_finite(log_v)) return ERR_NO_SOLUTION;
    BcdReal power, power_minus_1;
    bcd_exp_pair(wp_mul(big_r, log_v), &power, &power_minus_1);
    if (!bcd_is_finite(power)) return ERR_OVERFLOW;
    if (bcd_equal(power_minus_1, BCD_MINUS_ONE)) return ERR_UNDERFLOW;
    const BcdReal growth = wp_add(BCD_ONE, r);
    // A small step is added to r so that its digits are not lost in 1 + r.
    if (bcd_is_zero(power_minus_1) || power_minus_1.exponent < -1) {
        next = wp_add(r, wp_mul(growth, power_minus_1));
    } else {
        next = wp_sub(wp_mul(growth, power), BCD_ONE);
    }
    return ERR_NONE;
}

ErrorCode tvmUnreverseRate(BcdReal& r) {
    const BcdReal limit{KIND_NEGATIVE, -1, 0x99900000u, 0x09999999u};  // -0.9999999999
    if (bcd_less_equal(r, limit)) return ERR_OVERFLOW;
    BcdReal q;
    const ErrorCode st = bcd_div_wp(wp_neg(r), wp_add(BCD_ONE, r), q);
    if (st == ERR_DIV_ZERO || st == ERR_ZERO_DIV_ZERO) return ERR_INF_RESULT;
    if (!bcd_is_finite(q)) return ERR_OVERFLOW;
    r = q;
    return ERR_NONE;
}
