// Chi-square with nu degrees of freedom is the gamma distribution of shape
// nu/2 at x/2.
#include "argument_checks.h"
#include "prob/distributions.h"
#include "prob/incomplete_gamma.h"

using namespace prob_detail;

// x must be strictly positive; 0 is rejected as invalid input.
ErrorCode prob_chi2(const BcdReal& nu, const BcdReal& x, const Interruption& interruption, BcdReal& r) {
    if (!degrees_ok(nu) || !bcd_is_finite(x) || !(x > BCD_ZERO)) return invalid_input(r);
    // nu = 4 and x = 6 become shape 2 and argument 3.
    const ErrorCode status = gamma_p(wp_half(plain_number(nu)), wp_half(x), interruption, r);
    return error_is_failure(status) ? status : bcd_round12(status, r);
}

ErrorCode prob_chi2_inverse(const BcdReal& nu, const BcdReal& p, const Interruption& interruption, BcdReal& r) {
    if (!degrees_ok(nu) || !probability_ok(p)) return invalid_input(r);
    BcdReal half;
    const ErrorCode status = gamma_p_inverse(wp_half(plain_number(nu)), p, interruption, half);
    // On failure r takes what the inverse left in half, neither doubled nor rounded.
    if (error_is_failure(status)) return r = half, status;
    // Doubling undoes the x/2 of the forward direction; rounding waits until after it.
    r = half + half;
    return bcd_round12(status, r);
}
