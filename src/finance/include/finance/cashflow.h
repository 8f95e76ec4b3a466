#pragma once
// Cash-flow engines: total, present value and its relatives, payback, the
// internal rate of return, MIRR and FMRR of a list of uneven cash flows.
//
// The list is a sequence of groups (amount CF(j), count #CF(j)): the #CF(j)
// flows of group j follow the last flow of group j-1 one period apart, and
// the first flow of group 0 is at time 0. Groups whose count is 0 are
// skipped everywhere. A group whose amount is not a finite number, or whose
// count is not a whole number >= 0, makes every engine fail with
// ERR_INVALID_INPUT.
//
// Results: an engine returns ERR_NONE or ERR_INEXACT when every output is a
// finite value rounded to 12 digits. Otherwise it returns the first failure,
// and every output that failed is written as an invalid value carrying its
// own ErrorCode in the exponent (a result that would be infinite carries
// ERR_INF_RESULT), so that bcd_pack stores it as the error it shows.
// Rates given in percent are annual: the periodic rate is
// pct / (100 * per_year), where per_year (#CF/Yr) must be a whole number
// >= 1 (else ERR_INVALID_INPUT).
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

// Read-only view of the groups as the data pool stores them: group j's
// amount in slots[2j] and its count in slots[2j+1].
struct CashFlowList {
    const PackedReal* slots;
    int groups;
};

// Group j (0 <= j < groups) unpacked; ERR_INVALID_INPUT when the amount is
// not finite or the count is not a whole number >= 0 (outputs still written).
ErrorCode cfGroup(const CashFlowList& list, int j, BcdReal& amount, BcdReal& count);

// Total = sum of CF(j) * #CF(j); count_sum = sum of #CF(j). An empty list
// gives 0 and 0.
ErrorCode cfTotals(const CashFlowList& list, BcdReal& total, BcdReal& count_sum);

// Present value at the periodic rate i (> -1, else ERR_INVALID_IPCT), all in
// working precision (not rounded). No group with a non-zero count:
// ERR_INSUFFICIENT_DATA with every output invalid. A value beyond the
// working range: ERR_OVERFLOW.
struct CfPresentValue {
    BcdReal npv;  // NPV(i): the value at time 0
    BcdReal slope;  // dNPV/di
    BcdReal discounted;  // NPV / (1 + i)
    BcdReal one_plus_i;  // 1 + i
    BcdReal periods;  // N = sum of #CF(j) - 1
};
ErrorCode cfPresentValue(const CashFlowList& list, const BcdReal& i, CfPresentValue& out);

// Net PV = NPV, Net US = NPV / ((1 - (1+i)^-N) / i) (NPV / N at i = 0),
// Net FV = NPV * (1+i)^N at i = inv_pct / (100 * per_year); i <= -1 gives
// ERR_INVALID_IPCT. Each output fails on its own.
struct CfNetValues {
    BcdReal net_pv;
    BcdReal net_us;
    BcdReal net_fv;
};
ErrorCode cfNetValues(const CashFlowList& list, const BcdReal& inv_pct, const BcdReal& per_year, CfNetValues& out);

// Payback time in periods at the annual rate rate_pct (0 for "Payback",
// Inv. I% for "Discounted Payback"): the time at which the running value of
// the flows so far, carried at the rate, first reaches zero, interpolated
// within the period of the flow that brings it there. ERR_NO_PAYBACK when it
// never changes sign, ERR_INSUFFICIENT_DATA when no group has a non-zero
// count, ERR_INVALID_IPCT for a periodic rate <= -1.
ErrorCode cfPayback(const CashFlowList& list, const BcdReal& rate_pct, const BcdReal& per_year, BcdReal& periods);

// The test of the cumulative sums of the group totals that decides how the
// IRR is searched. Returns ERR_NONE with the outcome, ERR_MANY_SOLUTIONS
// when the sums show several rates (the search then starts at 0),
// ERR_NO_SOLUTION when they never change sign, ERR_INSUFFICIENT_DATA for an
// empty list.
enum CfIrrOutcome : int {
    CF_IRR_ZERO_RATE = 0,  // the totals sum to zero: the rate is 0
    CF_IRR_UNIQUE = 1,  // exactly one rate exists
    CF_IRR_UNPROVEN = 2,  // a rate exists but its uniqueness is not proven
};
struct CfIrrScan {
    CfIrrOutcome outcome;
    int max_index;  // group index where the cumulative sum peaked
};
ErrorCode cfIrrScan(const CashFlowList& list, CfIrrScan& out);

// Starting rate r0 (periodic) and time shift h for the IRR iteration from
// the scan's index: the list is split into two lumps whose balance gives r0
// (0 when that fails); h is the time of the first flow of the second lump.
ErrorCode cfIrrStart(const CashFlowList& list, int max_index, BcdReal& r0, BcdReal& shift);

// IRR% = 100 * per_year * r where NPV(r) = 0, found by Newton steps from
// cfIrrStart's point. The Interruption is polled once per iteration with
// the iteration count starting at 1; a true answer gives ERR_USER_ABORT.
// A negative rate that the scan did not prove unique gives
// ERR_IRR_NOT_UNIQUE, even where the amounts change sign only once.
// iterations (may be null) receives the number of present-value
// evaluations.
ErrorCode cfSolveIRR(const CashFlowList& list, const BcdReal& per_year, const Interruption& interrupt, BcdReal& irr_pct,
                     int* iterations = nullptr);

// MIRR% and FMRR% with the safe (finance) rate safe_pct and the
// reinvestment rate inv_pct; either periodic rate <= -1 gives
// ERR_INVALID_IPCT. MIRR: positive flows valued at the reinvestment rate,
// negative flows at the safe rate. FMRR: each negative flow is first netted,
// at the safe rate, against the positive flows before it; what remains
// positive is carried at the reinvestment rate. Each output fails on its own.
struct CfModifiedRates {
    BcdReal mirr_pct;
    BcdReal fmrr_pct;
};
ErrorCode cfMirrFmrr(const CashFlowList& list, const BcdReal& safe_pct, const BcdReal& inv_pct, const BcdReal& per_year,
                     CfModifiedRates& out);
