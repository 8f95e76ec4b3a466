#include "cashflow_groups.h"
#include "flows_math.h"
#include "flows_rate.h"

namespace flows {

// Backward recursion over the groups, last first. After group j,
// V is the value one period before the group's first flow of all flows from
// group j on, and D the derivative with respect to i of V (1 + i).
ErrorCode present_value(const CashFlowList& list, const BcdReal& i, AmountFilter filter,
                        CfPresentValue& out) {
    if (!bcd_is_finite(i) || bcd_less_equal(i, BCD_MINUS_ONE)) {
        out.npv = out.slope = out.discounted = out.one_plus_i = out.periods = failed(ERR_INVALID_IPCT);
        return ERR_INVALID_IPCT;
    }
    const BcdReal one_plus_i = add(BCD_ONE, i);
    BcdReal ln1p_i = BCD_ZERO;
    bool have_ln = false;
    BcdReal value = BCD_ZERO, slope = BCD_ZERO, periods = BCD_MINUS_ONE;
    bool seen = false;
    ErrorCode status = ERR_NONE;
    for (int j = list.groups - 1; j >= 0 && !error_is_failure(status); --j) {
        BcdReal amount, count;
        status = read_group(list, j, filter, amount, count);
        if (error_is_failure(status) || bcd_is_zero(count)) continue;
        periods = add(periods, count);
        seen = true;
        if (bcd_equal(count, BCD_ONE)) {
            // dividing by 1 + i keeps exact values exact (110 / 1.1 = 100)
            slope = div(sub(slope, value), one_plus_i);
            value = div(add(amount, value), one_plus_i);
            continue;
        }
        if (!have_ln && !bcd_is_zero(i)) {
            bcd_ln1p(i, ln1p_i);
            have_ln = true;
        }
        // F = v^n and A = (v^n - 1)/i = -Q, where Q = (1 - v^n)/i discounts n
        // flows of 1 to one period before the first of them.
        const BcdReal minus_n = neg(count);
        BcdReal f, a;
        status = compound_factors(minus_n, i, ln1p_i, f, a);
        if (error_is_failure(status)) break;
        const BcdReal q = neg(a);
        const BcdReal next = add(mul(value, f), mul(amount, q));
        // d/di of the group's own flows valued at its first flow: (n - Q)/i,
        // the slope of the discounting factor.
        const BcdReal own = neg(annuity_slope(a, i, minus_n));
        slope = add(sub(mul(slope, f), mul(count, next)), mul(amount, own));
        value = next;
    }
    if (!error_is_failure(status) && !seen) status = ERR_INSUFFICIENT_DATA;
    if (error_is_failure(status)) {
        out.npv = out.slope = out.discounted = out.one_plus_i = out.periods = failed(status);
        return status;
    }
    out.npv = mul(value, one_plus_i);
    out.slope = slope;
    out.discounted = value;
    out.one_plus_i = one_plus_i;
    out.periods = periods;
    if (!bcd_is_finite(out.npv) || !bcd_is_finite(slope) || !bcd_is_finite(value)) {
        out.npv = out.slope = out.discounted = out.one_plus_i = out.periods = failed(ERR_OVERFLOW);
        return ERR_OVERFLOW;
    }
    return ERR_NONE;
}

}  // namespace flows

ErrorCode cfPresentValue(const CashFlowList& list, const BcdReal& i, CfPresentValue& out) {
    return flows::present_value(list, i, flows::AmountFilter::all, out);
}

ErrorCode cfNetValues(const CashFlowList& list, const BcdReal& inv_pct, const BcdReal& per_year,
                      CfNetValues& out) {
    using namespace flows;
    BcdReal i;
    ErrorCode status = periodic_rate(inv_pct, per_year, i);
    if (!error_is_failure(status) && bcd_less_equal(i, BCD_MINUS_ONE)) status = ERR_INVALID_IPCT;
    CfPresentValue pv;
    if (!error_is_failure(status)) status = cfPresentValue(list, i, pv);
    if (error_is_failure(status)) {
        out.net_pv = out.net_us = out.net_fv = failed(status);
        return status;
    }
    out.net_pv = pv.npv;
    const ErrorCode pv_status = finish(ERR_NONE, out.net_pv);

    BcdReal f, a;
    ErrorCode us_status = compound_factors(neg(pv.periods), i, f, a);
    if (!error_is_failure(us_status)) us_status = bcd_div_wp(pv.npv, neg(a), out.net_us);
    us_status = finish(us_status, out.net_us);

    ErrorCode fv_status = compound_factors(pv.periods, i, f, a);
    if (!error_is_failure(fv_status)) out.net_fv = mul(pv.npv, f);
    fv_status = finish(fv_status, out.net_fv);
    return combine(pv_status, combine(us_status, fv_status));
}
