// Student's t through the incomplete beta function:
// P(|T| > |t|) = I_w(nu/2, 1/2) with w = nu/(nu + t^2).
#include "argument_checks.h"
#include "beta_parts.h"
#include "bcd_literal.h"
#include "kernel_constants.h"
#include "prob/distributions.h"
#include "prob/incomplete_beta.h"

using namespace prob_detail;

namespace {

constexpr BcdReal kQuarter = bcd_literal("0.25");
constexpr BcdReal kThreeQuarters = bcd_literal("0.75");

}  // namespace

ErrorCode prob_student(const BcdReal& nu, const BcdReal& t, BcdReal& r) {
    if (!degrees_ok(nu) || !bcd_is_finite(t)) return invalid_input(r);
    if (bcd_is_zero(t)) return r = kOneHalf, ERR_NONE;
    const BcdReal n = plain_number(nu);
    const BcdReal t_squared = t * t;
    const BcdReal total = n + t_squared;
    // w = n/(n + t^2) is near 1 for |t| far below sqrt(n); its complement is
    // passed as formed, where 1 - w would keep only a few digits.
    BcdReal both_tails;
    const ErrorCode status = beta_incomplete_split(wp_half(n), kOneHalf, n / total, t_squared / total, both_tails);
    if (error_is_failure(status)) return r = both_tails, status;
    BcdReal one_tail;
    const ErrorCode half_status = bcd_half(both_tails, one_tail);
    if (bcd_is_negative(t)) {
        r = one_tail;
        return bcd_round12(half_status, r);
    }
    return bcd_sub(BCD_ONE, one_tail, r);
}

// Near the centre the quantile comes from the small two-sided probability
// |1 - 2p| through I_y(1/2, nu/2); in the tails from 2p (or 2(1 - p))
// through I_y(nu/2, 1/2), where y is the small w of the tail.
ErrorCode prob_student_inverse(const BcdReal& nu, const BcdReal& p, BcdReal& r) {
    if (!degrees_ok(nu) || !probability_ok(p)) return invalid_input(r);
    const BcdReal n = plain_number(nu);
    const BcdReal pv = plain_number(p);
    if (pv == kOneHalf) return r = BCD_ZERO, ERR_NONE;
    const bool lower = pv < kOneHalf;
    // y and 1 - y both come from the inverse's own solution: t needs the
    // smaller of them to its full relative precision.
    BcdReal y, one_minus_y;
    BcdReal t;
    if (pv > kQuarter && pv < kThreeQuarters) {
        const ErrorCode status = beta_inverse_split(kOneHalf, wp_half(n), wp_abs(BCD_ONE - kTwo * pv), y, one_minus_y);
        if (error_is_failure(status)) return r = y, status;
        t = wp_sqrt(n * y / one_minus_y);
    } else {
        const BcdReal tail = lower ? pv : BCD_ONE - pv;
        const ErrorCode status = beta_inverse_split(wp_half(n), kOneHalf, kTwo * tail, y, one_minus_y);
        if (error_is_failure(status)) return r = y, status;
        t = wp_sqrt(n * one_minus_y / y);
    }
    r = storable_quantile(lower ? -t : t);
    bcd_round12(ERR_NONE, r);
    return ERR_NONE;
}
