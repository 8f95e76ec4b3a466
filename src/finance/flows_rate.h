#pragma once
// Compound-interest kernels shared by the cash-flow and bond engines:
// compound factors, the slope of an annuity factor, one step of the rate
// iteration, and the number-of-periods and rate solves of a level payment
// stream. All in working precision; rates are per period.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

namespace flows {

// F = (1+i)^m and A = ((1+i)^m - 1)/i (A = m at i = 0), e^x and e^x - 1 from
// one exponential of x = m ln(1+i). ln1p_i is ln(1+i), computed once by the
// caller. ERR_OVERFLOW when F is not finite.
ErrorCode compound_factors(const BcdReal& m, const BcdReal& i, const BcdReal& ln1p_i, BcdReal& f,
                           BcdReal& a);
// The same, taking ln(1+i) itself (i > -1).
ErrorCode compound_factors(const BcdReal& m, const BcdReal& i, BcdReal& f, BcdReal& a);

// (n - A)/r for A = ((1+r)^n - 1)/r, n of either sign. Where n - A has lost
// five or more digits to cancellation (r = 0 included) the series
// -(n(n-1)/2) (1 + ((n-2)/3) r (1 + ((n-3)/4) r)) replaces the quotient.
BcdReal annuity_slope(const BcdReal& a, const BcdReal& r, const BcdReal& n);

// One Newton step on ln(1+r): r' = (1+r) v^R - 1 through y = R ln v, with
// r' = r + (1+r)(e^y - 1) when e^y - 1 is small. ERR_NO_SOLUTION for v <= 0,
// ERR_OVERFLOW for an infinite power, ERR_UNDERFLOW when the power is 0.
ErrorCode rate_step(const BcdReal& r, const BcdReal& big_r, const BcdReal& v, BcdReal& r_next);

// Number of periods n with PV (1+i)^n + PMT (1 + i b) ((1+i)^n - 1)/i + FV = 0
// (b = 1 in begin mode); not rounded to a whole number.
// ERR_MANY_OR_NO_SOLUTIONS, ERR_NO_SOLUTION, ERR_INVALID_INPUT when none exists.
ErrorCode solve_periods(const BcdReal& i, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv,
                        bool begin, BcdReal& n);

// Periodic rate of the same equation for n periods, by the closed form when
// n = 1 or PMT = 0 and otherwise by Newton steps on ln(1+r) from start_rate
// (used only when it is a finite rate > -1 of a plausible size). The
// Interruption is polled once per step with the count starting at 1.
// iterations (may be null) counts the steps.
ErrorCode solve_rate(const BcdReal& n, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv,
                     bool begin, const BcdReal& start_rate, const Interruption& interrupt, BcdReal& r,
                     int* iterations);

// x^(1/n) - 1 for x >= 0 and n != 0, as e^(ln(x)/n) - 1 so that a root
// close to 1 keeps its digits; -1 for x = 0.
ErrorCode root_less_one(const BcdReal& x, const BcdReal& n, BcdReal& r);

// The closed form alone: (-d/s)^(1/n) - 1, with ERR_MANY_OR_NO_SOLUTIONS when
// both are 0 and ERR_NO_SOLUTION when one is 0 or both have the same sign.
ErrorCode closed_form_rate(const BcdReal& s, const BcdReal& d, const BcdReal& n, BcdReal& r);

}  // namespace flows
