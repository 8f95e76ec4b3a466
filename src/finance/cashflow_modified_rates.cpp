#include "cashflow_groups.h"
#include "flows_math.h"
#include "flows_rate.h"
#include "finance/tvm.h"

namespace {

using namespace flows;

// Positive flows valued at the reinvestment rate ri, negative flows at the
// safe rate si: (1 + MIRR)^N = (1+ri)^N P+ / -P-.
ErrorCode mirr(const CashFlowList& list, const BcdReal& si, const BcdReal& ri, BcdReal& rate) {
    CfPresentValue inflows, outflows;
    ErrorCode status = present_value(list, ri, AmountFilter::inflows, false, inflows);
    if (error_is_failure(status)) return status;
    status = present_value(list, si, AmountFilter::outflows, false, outflows);
    if (error_is_failure(status)) return status;
    BcdReal ratio, growth;
    status = bcd_div_wp(neg(inflows.npv), outflows.npv, ratio);
    if (error_is_failure(status)) return status;
    if (bcd_is_zero(inflows.periods)) {
        // no period: the root's own rules for a zero degree decide
        BcdReal root;
        status = bcd_root(ratio, inflows.periods, root);
        if (error_is_failure(status)) return status;
        growth = sub(root, BCD_ONE);
    } else {
        status = root_less_one(neg(inflows.npv), outflows.npv, inflows.periods, growth);
        if (error_is_failure(status)) return status;
    }
    // (1 + ri)(1 + growth) - 1 without subtracting 1 from a value near 1
    rate = add(add(ri, growth), mul(ri, growth));
    return ERR_NONE;
}

// Moving a value back in time period by period with the discount factor
// f = 1/(1 + rate): X f^n + a (f^n - 1)/(f - 1) adds n flows of a, one at
// each period reached.
struct Carrier {
    BcdReal f;
    BcdReal f_less_one;  // -rate/(1 + rate), without the cancellation of f - 1
    BcdReal ln_f;

    explicit Carrier(const BcdReal& rate) {
        const BcdReal one_plus = add(BCD_ONE, rate);
        f = div(BCD_ONE, one_plus);
        f_less_one = neg(div(rate, one_plus));
        ln_f = BCD_ZERO;
        if (!bcd_is_zero(f_less_one)) bcd_ln1p(f_less_one, ln_f);
    }

    // f^n and (f^n - 1)/(f - 1)
    void powers(const BcdReal& n, BcdReal& f_n, BcdReal& sum) const {
        if (bcd_is_zero(f_less_one)) {
            f_n = BCD_ONE;
            sum = n;
            return;
        }
        BcdReal em1;
        bcd_exp_pair(mul(n, ln_f), &f_n, &em1);
        sum = div(em1, f_less_one);
    }

    BcdReal power(const BcdReal& n) const {
        if (bcd_equal(n, BCD_ONE)) return f;
        BcdReal f_n, sum;
        powers(n, f_n, sum);
        return f_n;
    }

    BcdReal carry(const BcdReal& x, const BcdReal& a, const BcdReal& n) const {
        if (bcd_equal(n, BCD_ONE)) return add(mul(x, f), a);
        BcdReal f_n, sum;
        powers(n, f_n, sum);
        return add(mul(x, f_n), mul(a, sum));
    }
};

// Backward pass: pending is the value of the negative flows not yet covered
// (at the safe rate), gains the value of the positive flows left over (at
// the reinvestment rate), both at the time of the earliest flow passed.
ErrorCode fmrr(const CashFlowList& list, const BcdReal& si, const BcdReal& ri, BcdReal& rate) {
    const Carrier safe(si), reinvest(ri);
    BcdReal pending = BCD_ZERO, gains = BCD_ZERO, periods = BCD_MINUS_ONE;
    for (int j = list.groups - 1; j >= 0; --j) {
        BcdReal a, n;
        ErrorCode status = cfGroup(list, j, a, n);
        if (error_is_failure(status)) return status;
        while (!bcd_is_zero(n)) {
            if (is_negative(a)) {
                gains = mul(gains, reinvest.power(n));
                periods = add(periods, n);
                pending = safe.carry(pending, a, n);
                break;
            }
            if (bcd_is_zero(pending)) {
                gains = reinvest.carry(gains, a, n);
                periods = add(periods, n);
                break;
            }
            if (bcd_equal(n, BCD_ONE)) {
                pending = safe.carry(pending, a, n);
                gains = mul(gains, reinvest.f);
                if (!is_negative(pending)) {
                    gains = add(gains, pending);
                    pending = BCD_ZERO;
                }
                periods = add(periods, BCD_ONE);
                break;
            }
            // How many of the group's flows cover the pending value: when no
            // number of them does (zero amounts, or a negative safe rate that
            // cannot catch up), all of them go into it.
            BcdReal needed, k = n;
            status = solve_periods(si, BCD_ZERO, a, pending, true, needed);
            if (!error_is_failure(status) && bcd_less(needed, n)) {
                bcd_int_part(needed, k);
                if (is_negative(k)) k = BCD_ZERO;
            }
            if (!bcd_is_zero(k)) {
                pending = safe.carry(pending, a, k);
                gains = mul(gains, reinvest.power(k));
                periods = add(periods, k);
                n = sub(n, k);
            }
            // the flow that covers what is left; the rest carry the gains
            if (!bcd_is_zero(n)) {
                pending = add(mul(pending, safe.f), a);
                gains = add(mul(gains, reinvest.f), pending);
                periods = add(periods, BCD_ONE);
                pending = BCD_ZERO;
                n = sub(n, BCD_ONE);
            }
        }
    }
    if (bcd_less_equal(periods, BCD_ONE)) return ERR_INSUFFICIENT_DATA;
    BcdReal growth, annuity;
    ErrorCode status = tvmCompoundFactors(periods, ri, false, growth, annuity);
    if (error_is_failure(status)) return status;
    gains = mul(gains, growth);
    if (!bcd_is_finite(gains) || !bcd_is_finite(pending)) return ERR_OVERFLOW;
    return closed_form_rate(pending, gains, periods, rate);
}

}  // namespace

ErrorCode cfMirrFmrr(const CashFlowList& list, const BcdReal& safe_pct, const BcdReal& inv_pct, const BcdReal& per_year,
                     CfModifiedRates& out) {
    BcdReal si, ri;
    ErrorCode status = combine(periodic_rate(safe_pct, per_year, si), periodic_rate(inv_pct, per_year, ri));
    if (!error_is_failure(status) && (bcd_less_equal(si, BCD_MINUS_ONE) || bcd_less_equal(ri, BCD_MINUS_ONE)))
        status = ERR_INVALID_IPCT;
    if (error_is_failure(status)) {
        out.mirr_pct = out.fmrr_pct = failed(status);
        return status;
    }
    BcdReal rate = BCD_ZERO;
    ErrorCode mirr_status = mirr(list, si, ri, rate);
    out.mirr_pct = annual_pct(rate, per_year);
    mirr_status = finish(mirr_status, out.mirr_pct);
    rate = BCD_ZERO;
    ErrorCode fmrr_status = fmrr(list, si, ri, rate);
    out.fmrr_pct = annual_pct(rate, per_year);
    fmrr_status = finish(fmrr_status, out.fmrr_pct);
    return combine(mirr_status, fmrr_status);
}
