#pragma once
// The pieces of the I/YR iteration that other rate iterations (bond yield,
// internal rate of return) share. The iteration solves
//   s (1+r)^n + pmt (A(n, r) - 1) = -d,   A(n, r) = ((1+r)^n - 1) / r
// for r, where s and d are the values at the two ends of the series with any
// payment falling on an end folded into it.
#include "decimal/bcd_real.h"

// The starting rate and the direction of time. r comes in as the caller's
// guess (a periodic rate; a guess that is not finite or is <= -1 counts as
// 0). When s is nonzero and opposite in sign to pmt, s and d are exchanged
// and r is converted to the reversed-time rate -r / (1+r); reversed reports
// it. Finally r becomes 0 unless 1E-11 <= |r| < 1 and |pmt| < 1000.
void tvmStartingRate(BcdReal& s, BcdReal& d, const BcdReal& pmt, BcdReal& r, bool& reversed);

// One Newton step in ln(1+r): next = (1+r) v^R - 1, computed so that small
// steps keep their digits. ERR_NO_SOLUTION when v <= 0, ERR_OVERFLOW when
// the power is not finite, ERR_UNDERFLOW when it is zero.
ErrorCode tvmRateStep(const BcdReal& r, const BcdReal& big_r, const BcdReal& v, BcdReal& next);

// Back from reversed time: r <= -0.9999999999 gives ERR_OVERFLOW, else
// r = -r / (1+r) (ERR_INF_RESULT for a zero divisor, ERR_OVERFLOW for a
// result that is not finite).
ErrorCode tvmUnreverseRate(BcdReal& r);
