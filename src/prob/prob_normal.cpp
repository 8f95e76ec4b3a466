/*
 * The standard normal distribution and its inverse, from the general routines with mean 0 and
 * spread 1.
 */
#include "argument_checks.h"
#include "prob/distributions.h"
#include "prob/normal.h"

using namespace prob_detail;

// By symmetry the area below z is the area above -z.
ErrorCode prob_ltnd(const BcdReal& z, BcdReal& r) { return normal_upper_tail(BCD_ZERO, BCD_ONE, -plain_number(z), r); }

ErrorCode prob_ltnd_inverse(const BcdReal& p, BcdReal& r) {
    const ErrorCode status = normal_quantile(BCD_ZERO, BCD_ONE, p, r);
    r = storable_quantile(r);
    return status;
}
