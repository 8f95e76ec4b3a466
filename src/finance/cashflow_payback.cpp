#include "cashflow_groups.h"
#include "flows_math.h"
#include "flows_rate.h"
#include "finance/tvm.h"

namespace {

using namespace flows;

constexpr BcdReal PAYBACK_TOLERANCE{KIND_POSITIVE, -5, 0, 0x01000000u};  // 1E-5
constexpr BcdReal TWO{KIND_POSITIVE, 0, 0, 0x02000000u};

// The running value after k flows of a group of amount cf, from the value a
// before the group: a (1+i)^k + cf ((1+i)^k - 1)/i.
ErrorCode value_after(const BcdReal& a, const BcdReal& cf, const BcdReal& k, const BcdReal& i, BcdReal& out) {
    BcdReal f, annuity;
    const ErrorCode status = tvmCompoundFactors(k, i, false, f, annuity);
    if (error_is_failure(status)) return status;
    out = add(mul(a, f), mul(cf, annuity));
    return ERR_NONE;
}

// The payback falls inside a group of n flows of amount cf that starts at
// time t with running value a before it and a_end after it: bisection on
// the whole number of the group's flows, then interpolation within the
// period of the flow that crosses zero.
ErrorCode payback_in_group(const BcdReal& a, const BcdReal& a_end, const BcdReal& cf, const BcdReal& n,
                           const BcdReal& t, const BcdReal& i, BcdReal& periods) {
    BcdReal lo = BCD_ZERO, hi = n, value_lo = a, value_hi = a_end;
    for (;;) {
        BcdReal k;
        bcd_round_digits(div(add(lo, hi), TWO), 0, 0, k);
        if (bcd_equal(k, lo) || bcd_equal(k, hi)) break;
        BcdReal value_k;
        const ErrorCode status = value_after(a, cf, k, i, value_k);
        if (error_is_failure(status)) return status;
        if (bcd_mag_less_equal(value_k, PAYBACK_TOLERANCE)) {
            periods = add(sub(t, BCD_ONE), k);
            return ERR_NONE;
        }
        if (!same_side(value_k, value_lo)) {
            hi = k;
            value_hi = value_k;
        } else {
            lo = k;
            value_lo = value_k;
        }
    }
    // hi = lo + 1 now: the flow at hi brings the value from value_lo across
    // zero, and (cf - value_hi)/cf, the share of that flow needed, equals
    // -value_lo (1+i)/cf without the cancellation of the difference
    BcdReal fraction;
    const ErrorCode status = bcd_div_wp(neg(mul(value_lo, add(BCD_ONE, i))), cf, fraction);
    if (error_is_failure(status)) return status;
    periods = add(add(sub(t, TWO), hi), fraction);
    return ERR_NONE;
}

ErrorCode payback(const CashFlowList& list, const BcdReal& rate_pct, const BcdReal& per_year, BcdReal& periods) {
    BcdReal i;
    ErrorCode status = periodic_rate(rate_pct, per_year, i);
    if (error_is_failure(status)) return status;
    if (bcd_less_equal(i, BCD_MINUS_ONE)) return ERR_INVALID_IPCT;
    const BcdReal one_plus_i = add(BCD_ONE, i);

    // a: value of the flows so far at the time of the latest one;
    // t: number of flows so far (the latest is at time t - 1).
    BcdReal a = BCD_ZERO, t = BCD_ZERO, last_cf = BCD_ZERO, a_before = BCD_ZERO;
    bool started = false, negative_start = false, stopped = false;
    for (int j = 0; j < list.groups && !stopped; ++j) {
        BcdReal cf, n;
        status = cfGroup(list, j, cf, n);
        if (error_is_failure(status)) return status;
        if (bcd_is_zero(n)) continue;
        if (!started) {
            started = true;
            negative_start = is_negative(cf);
        }
        a_before = a;
        if (bcd_equal(n, BCD_ONE)) {
            a = add(mul(a, one_plus_i), cf);
            t = add(t, BCD_ONE);
        } else {
            BcdReal a_end;
            status = value_after(a, cf, n, i, a_end);
            if (error_is_failure(status)) return status;
            if (bcd_is_zero(a) || bcd_is_zero(a_end) || same_side(a, a_end)) {
                a = a_end;
                t = add(t, n);
            } else {
                return payback_in_group(a, a_end, cf, n, t, i, periods);
            }
        }
        last_cf = cf;
        stopped = bcd_is_zero(a) || is_negative(a) != negative_start;
    }
    if (!stopped) return bcd_is_zero(t) ? ERR_INSUFFICIENT_DATA : ERR_NO_PAYBACK;
    if (bcd_equal(t, BCD_ONE)) {
        periods = BCD_ONE;
        return ERR_NONE;
    }
    if (bcd_mag_less_equal(a, PAYBACK_TOLERANCE)) {
        periods = sub(t, BCD_ONE);
        return ERR_NONE;
    }
    // the scan stops after a single flow (a group of several that crosses
    // zero is bisected above): cf - a = -a_before (1+i)
    BcdReal fraction;
    status = bcd_div_wp(neg(mul(a_before, one_plus_i)), last_cf, fraction);
    if (error_is_failure(status)) return status;
    periods = add(sub(t, TWO), fraction);
    return ERR_NONE;
}

}  // namespace

ErrorCode cfPayback(const CashFlowList& list, const BcdReal& rate_pct, const BcdReal& per_year, BcdReal& periods) {
    BcdReal result = BCD_ZERO;
    const ErrorCode status = payback(list, rate_pct, per_year, result);
    periods = result;
    return finish(status, periods);
}
