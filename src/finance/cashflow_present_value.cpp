#include "cashflow_groups.h"
#include "flows_math.h"
#include "flows_rate.h"
#include "finance/tvm.h"

namespace flows {

namespace {

// Discounting n flows of 1 at the rate i to one period before the first of
// them: F = v^n and Q = (1 - v^n)/i with v = 1/(1+i), both from one
// exponential of -n ln(1+i) (a power of the rounded v would multiply its
// rounding by n), and the slope of that value, (n - Q)/i (n(n+1)/2 at
// i = 0), by the series n(n+1)/2 (1 - ((n+2)/3) i (1 - ((n+3)/4) i)) where
// n - Q has lost five or more digits. That is the discounting annuity's own
// series; the compounding annuity's, -(n(n-1)/2) (...), has the other sign,
// and an IRR search near a zero rate would not settle on it.
struct Discount {
    BcdReal i;
    BcdReal minus_i;
    BcdReal inverse_i;
    BcdReal minus_ln;  // -ln(1+i)
    bool zero;

    explicit Discount(const BcdReal& rate) : i(rate), zero(bcd_is_zero(rate)) {
        minus_i = neg(i);
        inverse_i = zero ? BCD_ZERO : div(BCD_ONE, i);
        BcdReal ln1p = BCD_ZERO;
        if (!zero) bcd_ln1p(i, ln1p);
        minus_ln = neg(ln1p);
    }

    ErrorCode factors(const BcdReal& n, BcdReal& f, BcdReal& q) const {
        if (zero) {
            f = BCD_ONE;
            q = n;
            return ERR_NONE;
        }
        BcdReal em1;
        bcd_exp_pair(mul(n, minus_ln), &f, &em1);
        if (!bcd_is_finite(f)) return ERR_OVERFLOW;
        q = div(em1, minus_i);
        return ERR_NONE;
    }

    BcdReal slope(const BcdReal& n, const BcdReal& q) const {
        const BcdReal diff = sub(n, q);
        if (!zero && !bcd_is_zero(diff) && diff.exponent >= n.exponent - 5) return mul(diff, inverse_i);
        static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
        static constexpr BcdReal two{KIND_POSITIVE, 0, 0, 0x02000000u};
        static constexpr BcdReal three{KIND_POSITIVE, 0, 0, 0x03000000u};
        static constexpr BcdReal four{KIND_POSITIVE, 0, 0, 0x04000000u};
        const BcdReal lead = mul(mul(n, add(n, BCD_ONE)), half);
        if (zero) return lead;
        const BcdReal inner = sub(BCD_ONE, mul(div(add(n, three), four), i));
        return mul(lead, sub(BCD_ONE, mul(mul(div(add(n, two), three), i), inner)));
    }
};

// The factors of the counts met so far in one evaluation. F, Q and the
// slope term depend only on the count's digits at a fixed rate, so a count
// that comes back (lists repeat counts such as 12 often) reuses the values
// its first group computed, which are the very values a new computation
// would give. A fixed number of counts is kept, the oldest replaced first.
struct FactorMemo {
    // the entries stay unset until used
    explicit FactorMemo(const Discount& d) : discount(d) {}

    // F and Q of count n, and the slope term when with_slope is set.
    ErrorCode get(const BcdReal& n, bool with_slope, BcdReal& f, BcdReal& q, BcdReal& own_slope) {
        Entry* entry = find(n);
        if (entry == nullptr) {
            entry = &entries[next % kSize];
            ++next;
            if (used < kSize) ++used;
            entry->count = n;
            entry->status = discount.factors(n, entry->f, entry->q);
            entry->has_slope = false;
        }
        f = entry->f;
        q = entry->q;
        if (error_is_failure(entry->status)) return entry->status;
        own_slope = BCD_ZERO;
        if (with_slope) {
            if (!entry->has_slope) {
                entry->own_slope = discount.slope(n, entry->q);
                entry->has_slope = true;
            }
            own_slope = entry->own_slope;
        }
        return entry->status;
    }

    struct Entry {
        BcdReal count, f, q, own_slope;
        ErrorCode status;
        bool has_slope;
    };
    static constexpr int kSize = 16;

    static bool same_bits(const BcdReal& x, const BcdReal& y) {
        return x.kind == y.kind && x.exponent == y.exponent && x.lo == y.lo && x.hi == y.hi;
    }
    Entry* find(const BcdReal& n) {
        for (int k = 0; k < used; ++k)
            if (same_bits(entries[k].count, n)) return &entries[k];
        return nullptr;
    }

    const Discount& discount;
    Entry entries[kSize];
    int used = 0;
    unsigned next = 0;
};

}  // namespace

// Backward recursion over the groups, last first. After group j,
// V is the value one period before the group's first flow of all flows from
// group j on, and D the derivative with respect to i of V (1 + i).
ErrorCode present_value(const CashFlowList& list, const BcdReal& i, AmountFilter filter, bool with_slope,
                        CfPresentValue& out) {
    if (!bcd_is_finite(i) || bcd_less_equal(i, BCD_MINUS_ONE)) {
        out.npv = out.slope = out.discounted = out.one_plus_i = out.periods = failed(ERR_INVALID_IPCT);
        return ERR_INVALID_IPCT;
    }
    const BcdReal one_plus_i = add(BCD_ONE, i);
    const BcdReal v = div(BCD_ONE, one_plus_i);  // one period's discount factor
    const Discount discount(i);
    FactorMemo memo(discount);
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
            if (with_slope) slope = mul(sub(slope, value), v);
            value = mul(add(amount, value), v);
            continue;
        }
        BcdReal f, q, own_slope;
        status = memo.get(count, with_slope, f, q, own_slope);
        if (error_is_failure(status)) break;
        const BcdReal next = add(mul(value, f), mul(amount, q));
        if (with_slope) slope = add(sub(mul(slope, f), mul(count, next)), mul(amount, own_slope));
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
    return flows::present_value(list, i, flows::AmountFilter::all, true, out);
}

ErrorCode cfNetValues(const CashFlowList& list, const BcdReal& inv_pct, const BcdReal& per_year, CfNetValues& out) {
    using namespace flows;
    BcdReal i;
    ErrorCode status = periodic_rate(inv_pct, per_year, i);
    if (!error_is_failure(status) && bcd_less_equal(i, BCD_MINUS_ONE)) status = ERR_INVALID_IPCT;
    CfPresentValue pv;
    if (!error_is_failure(status)) status = present_value(list, i, AmountFilter::all, false, pv);
    if (error_is_failure(status)) {
        out.net_pv = out.net_us = out.net_fv = failed(status);
        return status;
    }
    out.net_pv = pv.npv;
    const ErrorCode pv_status = finish(ERR_NONE, out.net_pv);

    BcdReal f, a;
    ErrorCode us_status = tvmCompoundFactors(pv.periods, i, true, f, a);
    if (!error_is_failure(us_status)) us_status = bcd_div_wp(pv.npv, neg(a), out.net_us);
    us_status = finish(us_status, out.net_us);

    ErrorCode fv_status = tvmCompoundFactors(pv.periods, i, false, f, a);
    if (!error_is_failure(fv_status)) out.net_fv = mul(pv.npv, f);
    fv_status = finish(fv_status, out.net_fv);
    return combine(pv_status, combine(us_status, fv_status));
}
