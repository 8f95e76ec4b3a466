#pragma once
// The solves of a level payment stream that the cash-flow and bond engines
// need in forms the TVM registers do not give: the number of periods and
// the rate per period, unrounded, from a periodic rate and periodic values
// (the TVM solves work on the registers and round their results to 12
// digits, which the callers here would compound further), and the closed
// form of the rate. The compound factors, annuity slope and Newton step
// are the TVM engine's own (finance/tvm.h, finance/tvm_rate_iteration.h).
// All in working precision; rates are per period.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

namespace flows {

// Number of periods n with PV (1+i)^n + PMT (1 + i b) ((1+i)^n - 1)/i + FV = 0
// (b = 1 in begin mode); not rounded to a whole number.
// ERR_MANY_OR_NO_SOLUTIONS, ERR_NO_SOLUTION, ERR_INVALID_INPUT when none exists.
ErrorCode solve_periods(const BcdReal& i, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv, bool begin,
                        BcdReal& n);

// Periodic rate of the same equation for n periods, by the closed form when
// n = 1 or PMT = 0 and otherwise by Newton steps on ln(1+r) from start_rate
// (used only when it is a finite rate > -1 of a plausible size). The
// Interruption is polled once per step with the count starting at 1.
// iterations (may be null) counts the steps.
ErrorCode solve_rate(const BcdReal& n, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv, bool begin,
                     const BcdReal& start_rate, const Interruption& interrupt, BcdReal& r, int* iterations);

// x^(1/n) - 1 for x = top/bottom >= 0 and n != 0, as e^(L/n) - 1 with
// L = ln x, so that a root close to 1 keeps its digits; -1 for x = 0. Where
// x lies within a half of 1, L is ln(1 + u) with u = (top - bottom)/bottom,
// which keeps the digits that rounding x itself would lose; elsewhere u
// would lose the digits of x, and L is ln x.
ErrorCode root_less_one(const BcdReal& top, const BcdReal& bottom, const BcdReal& n, BcdReal& r);

// The closed form alone: (-d/s)^(1/n) - 1, with ERR_MANY_OR_NO_SOLUTIONS when
// both are 0 and ERR_NO_SOLUTION when one is 0 or both have the same sign.
ErrorCode closed_form_rate(const BcdReal& s, const BcdReal& d, const BcdReal& n, BcdReal& r);

}  // namespace flows
