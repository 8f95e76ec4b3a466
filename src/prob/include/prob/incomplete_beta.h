#pragma once
// The regularized incomplete beta function I_x(a, b) and its inverse. Both
// have step limits of their own (at most 1000 continued-fraction steps, and
// 2 x (100 + 8) evaluations in the inverse), so they take no Interruption.
#include "decimal/bcd_real.h"

// I_x(a, b), rounded to 12 digits. a <= 0, b <= 0, x outside [0, 1] or any
// argument invalid or infinite: an invalid result with ERR_INVALID_INPUT.
// Where the result is formed as 1 - r it never reaches 1 (r is kept at
// 1E-12 or more). ERR_OUT_OF_BOUNDS (result invalid) where the continued
// fraction cannot deliver 12 digits: both parameters above 5E6, or a
// fraction that has not settled in 1000 steps.
ErrorCode beta_incomplete(const BcdReal& a, const BcdReal& b, const BcdReal& x, BcdReal& r);

// The x in [0, 1] with I_x(a, b) = p, unrounded: 0 for p <= 0 and 1 for
// p >= 1; otherwise to a relative 1E-12 (1E-10 when a > 1 and b > 1).
// An invalid p, or a or b not positive and finite: an invalid result with
// ERR_INVALID_INPUT; ERR_OUT_OF_BOUNDS where I_x(a, b) cannot be evaluated
// (see beta_incomplete); otherwise status 0.
ErrorCode beta_incomplete_inverse(const BcdReal& a, const BcdReal& b, const BcdReal& p, BcdReal& r);
