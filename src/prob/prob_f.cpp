// The F distribution through the incomplete beta function:
// P(F > x) = I_w(nu2/2, nu1/2) with w = nu2/(nu2 + nu1 x).
#include "argument_checks.h"
#include "complement_small.h"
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
    BcdReal y;
    const ErrorCode status = beta_incomplete_inverse(a, b, BCD_ONE - p, y);
    if (error_is_failure(status)) return r = y, status;
    r = storable_quantile(a * (BCD_ONE - y) / (b * y));
    bcd_round12(ERR_NONE, r);
    return ERR_NONE;
}
