#pragma once
// The normal distribution's upper tail and quantile, to the 12 digits a
// result is shown with. Every caller passes mean 0 with deviation or
// variance 1; the general form shifts and scales the standard one.
#include "decimal/bcd_real.h"

// P(Z > z) for Z normal with the given mean and standard deviation,
// rounded to 12 digits. An invalid z gives an invalid result with status 0;
// z = -inf gives 1 and z = +inf gives 0. A deviation that is not positive
// gives an invalid result with ERR_INVALID_INPUT.
ErrorCode normal_upper_tail(const BcdReal& mean, const BcdReal& deviation, const BcdReal& z, BcdReal& r);

// The z with P(Z <= z) = p, rounded to 12 digits. p outside [0, 1] gives an
// invalid result with ERR_INVALID_INPUT, an invalid p an invalid result with
// status 0. p = 0 and p = 1 give the infinities -inf and +inf, which carry
// the digits of 9.99999999999E499 in place of an overflow's fifteen nines.
ErrorCode normal_quantile(const BcdReal& mean, const BcdReal& variance, const BcdReal& p, BcdReal& r);
