// The F distribution through the incomplete beta function:
// P(F > x) = I_w(nu2/2, nu1/2) with w = nu2/(nu2 + nu1 x).
#include "argument_checks.h"
#include "complement_small.h"
#include "kernel_constants.h"
#include "prob/distributions.h"
#include "prob/incomplete_beta.h"

using namespace prob_detail;

ErrorCode prob_f(const BcdReal& nu1, const BcdReal& nu2, const BcdReal& x, BcdReal& r) {
    if (!degrees_ok(nu1) || !degrees_ok(nu2) || !bcd_is_finite(x) || !(x > BCD_ZERO)) return invalid_input(r);
    const BcdReal n1 = plain_number(nu1), n2 = plain_number(nu2);
    const BcdReal n1_x = n1 * x;
    const BcdReal total = n2 + n1_x;
    return beta_complement({wp_half(n2), wp_half(n1), n2 / total, n1_x / total}, r);
}

ErrorCode prob_f_inverse(const BcdReal& nu1, const BcdReal& nu2, const BcdReal& p, BcdReal& r) {
    if (!degrees_ok(nu1) || !degrees_ok(nu2) || !probability_ok(p)) return invalid_input(r);
    const BcdReal a = wp_half(plain_number(nu2)), b = wp_half(plain_number(nu1));
    // y solves I_y(a, b) = 1 - p; below p = 0.5 the same y comes from the
    // mirrored I_(1-y)(b, a) = p, which keeps the digits of a small p and
    // of the small 1 - y that the quantile is proportional to.
    BcdReal y, one_minus_y;
    const ErrorCode status = p < kOneHalf ? beta_inverse_split(b, a, plain_number(p), one_minus_y, y)
                                          : beta_inverse_split(a, b, BCD_ONE - p, y, one_minus_y);
    if (error_is_failure(status)) return r = y, status;
    r = storable_quantile(a * one_minus_y / (b * y));
    bcd_round12(ERR_NONE, r);
    return ERR_NONE;
}
