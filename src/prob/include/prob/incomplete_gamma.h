#pragma once
// The regularized incomplete gamma functions P(a, x) = gamma(a, x)/Gamma(a)
// and Q(a, x) = 1 - P(a, x), and the inverse of P, in working precision
// (unrounded).
//
// Their series and continued fractions need about sqrt(a) passes when x is
// near a, without a step limit of their own, so each call polls the caller's
// Interruption once per pass with one running count for the whole call;
// ordinary arguments take tens to a few hundred passes. When it asks to
// stop, the result is invalid and the status ERR_USER_ABORT.
//
// Invalid or infinite arguments give an invalid result with
// ERR_INVALID_INPUT.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

// P(a, x): 0 for x <= 0 or a < 0; 1 for a = 0 < x. Status 1 when the
// result underflowed to 0 (ln of the front factor below -115126.952064609),
// else 0.
ErrorCode gamma_p(const BcdReal& a, const BcdReal& x, const Interruption& interruption, BcdReal& r);

// Q(a, x): 1 for x <= 0 or a < 0; 0 for a = 0 < x. Statuses as gamma_p.
ErrorCode gamma_q(const BcdReal& a, const BcdReal& x, const Interruption& interruption, BcdReal& r);

// The x with P(a, x) = p, for a > 0, to a relative 5E-12. p = 0 or 1 (or
// outside [0, 1]) gives an invalid result with ERR_INVALID_INPUT; otherwise
// the status is 1 when p > 0.5 and 0 below.
ErrorCode gamma_p_inverse(const BcdReal& a, const BcdReal& p, const Interruption& interruption, BcdReal& r);
