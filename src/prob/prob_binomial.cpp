// The cumulative binomial distribution through the incomplete beta function:
// P(at most k successes) = 1 - I_pi(k + 1, n - k).
#include "argument_checks.h"
#include "complement_small.h"
#include "prob/distributions.h"
#include "prob/incomplete_beta.h"

using namespace prob_detail;

ErrorCode prob_binomial(const BcdReal& n, const BcdReal& pi, const BcdReal& k, BcdReal& r) {
    if (!probability_ok(pi) || !bcd_is_finite(n) || !bcd_is_finite(k) || n < BCD_ZERO || k < BCD_ZERO || n < k ||
        !bcd_is_integer(n) || !bcd_is_integer(k))
        return invalid_input(r);
    const BcdReal nv = plain_number(n), kv = plain_number(k), piv = plain_number(pi);
    // With k = 0 the sum is the single term (1 - pi)^n; n = 0 also ends here.
    if (bcd_is_zero(kv)) {
        const BcdReal complement = BCD_ONE - piv;
        return bcd_round12(bcd_pow(complement, nv, r), r);
    }
    // Must come before the beta call, whose second parameter n - k would be 0.
    if (kv == nv) return r = BCD_ONE, ERR_NONE;
    // For n = 10 and k = 3 the parameters are 4 and 7.
    return beta_complement({kv + BCD_ONE, nv - kv, piv, BCD_ONE - piv}, r);
}
