#include "cashflow_groups.h"
#include "flows_math.h"

namespace {

using namespace flows;

struct PassResult {
    BcdReal sum;
    bool crossed;
    int max_index;
};

// One pass over the group totals in the given direction. The totals are
// normalised so that the first non-zero one is positive; the pass crosses
// when the running sum turns negative. A sum that comes back to zero or
// above after crossing means several rates (ERR_MANY_SOLUTIONS).
ErrorCode scan_pass(const CashFlowList& list, bool forward, PassResult& out) {
    BcdReal sum = BCD_ZERO, best = BCD_ZERO;
    bool oriented = false, flip = false, crossed = false;
    int best_index = 0;
    for (int step = 0; step < list.groups; ++step) {
        const int j = forward ? step : list.groups - 1 - step;
        BcdReal amount, count;
        const ErrorCode status = cfGroup(list, j, amount, count);
        if (error_is_failure(status)) return status;
        BcdReal total = mul(amount, count);
        if (!oriented) {
            if (bcd_is_zero(total)) continue;
            oriented = true;
            flip = is_negative(total);
        }
        if (flip) total = neg(total);
        sum = add(sum, total);
        if (bcd_less(best, sum)) {
            best = sum;
            best_index = j;
        }
        if (is_negative(sum)) crossed = true;
        else if (crossed) return ERR_MANY_SOLUTIONS;
    }
    out = PassResult{sum, crossed, best_index};
    return ERR_NONE;
}

bool has_flows(const CashFlowList& list) {
    for (int j = 0; j < list.groups; ++j) {
        BcdReal amount, count;
        if (cfGroup(list, j, amount, count) == ERR_NONE && !bcd_is_zero(count)) return true;
    }
    return false;
}

}  // namespace

ErrorCode cfIrrScan(const CashFlowList& list, CfIrrScan& out) {
    if (!has_flows(list)) {
        for (int j = 0; j < list.groups; ++j) {
            BcdReal amount, count;
            if (cfGroup(list, j, amount, count) != ERR_NONE) return ERR_INVALID_INPUT;
        }
        return ERR_INSUFFICIENT_DATA;
    }
    PassResult pass;
    ErrorCode status = scan_pass(list, true, pass);
    if (status != ERR_NONE) return status;
    if (bcd_is_zero(pass.sum)) {
        out = CfIrrScan{CF_IRR_ZERO_RATE, 0};
        return ERR_NONE;
    }
    if (pass.crossed) {
        out = CfIrrScan{CF_IRR_UNIQUE, pass.max_index};
        return ERR_NONE;
    }
    status = scan_pass(list, false, pass);
    if (status != ERR_NONE) return status;
    if (bcd_is_zero(pass.sum)) {
        out = CfIrrScan{CF_IRR_ZERO_RATE, 0};
        return ERR_NONE;
    }
    if (!pass.crossed) return ERR_NO_SOLUTION;
    out = CfIrrScan{CF_IRR_UNPROVEN, pass.max_index};
    return ERR_NONE;
}

ErrorCode cfIrrStart(const CashFlowList& list, int max_index, BcdReal& r0, BcdReal& shift) {
    static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
    const int split = max_index > 1 ? max_index : 1;
    // Each segment as one lump: its sum S and the time M / S of its centre,
    // every group placed at the middle of its flows.
    BcdReal s1 = BCD_ZERO, m1 = BCD_ZERO, s2 = BCD_ZERO, m2 = BCD_ZERO, time = BCD_ZERO, h = BCD_ZERO;
    for (int j = 0; j < list.groups; ++j) {
        BcdReal amount, count;
        const ErrorCode status = cfGroup(list, j, amount, count);
        if (error_is_failure(status)) return status;
        const BcdReal total = mul(amount, count);
        const BcdReal moment = mul(total, add(time, mul(sub(count, BCD_ONE), half)));
        time = add(time, count);
        if (j < split) {
            s1 = add(s1, total);
            m1 = add(m1, moment);
            h = time;
        } else {
            s2 = add(s2, total);
            m2 = add(m2, moment);
        }
    }
    BcdReal p = add(div(m2, s2), div(m1, s1));
    if (bcd_is_zero(p)) p = BCD_MIN_REAL;
    const BcdReal ratio = div(neg(s2), s1);
    BcdReal power = ratio;
    ErrorCode status = ERR_NONE;
    if (!bcd_equal(p, BCD_ONE)) status = bcd_pow(ratio, div(BCD_ONE, p), power);
    r0 = sub(power, BCD_ONE);
    // A failed power gives no start, and so does a rate at or below -100 %
    // (lumps that balance only there): the present value has no rate to
    // work at there, and the list would fail with "Invalid I%".
    if (error_is_failure(status) || !bcd_is_finite(r0) || bcd_less_equal(r0, BCD_MINUS_ONE)) r0 = BCD_ZERO;
    shift = h;
    return ERR_NONE;
}

namespace {

constexpr BcdReal G_LOW{KIND_NEGATIVE, -1, 0, 0x01100000u};  // -0.11
constexpr BcdReal G_HIGH{KIND_POSITIVE, 0, 0, 0x01100000u};  // 1.1

// Newton steps on r for NPV(r) (1+r)^h = 0, the step limited so that 1 + r
// stays positive and grows at most tenfold.
ErrorCode irr_iterate(const CashFlowList& list, BcdReal rate, const BcdReal& shift, const Interruption& interrupt,
                      BcdReal& result, int* iterations) {
    for (int k = 1;; ++k) {
        if (interrupt.stop_requested(k)) return ERR_USER_ABORT;
        if (iterations) *iterations = k;
        CfPresentValue pv;
        const ErrorCode status = cfPresentValue(list, rate, pv);
        if (error_is_failure(status)) return status;
        if (bcd_is_zero(pv.npv)) break;
        const BcdReal ratio = div(pv.slope, pv.discounted);
        BcdReal g = add(ratio, shift);
        if (bcd_is_zero(g)) g = is_positive(ratio) ? G_HIGH : G_LOW;
        else if (is_negative(g) && bcd_less(G_LOW, g)) g = G_LOW;
        else if (is_positive(g) && bcd_less(g, G_HIGH)) g = G_HIGH;
        if (!bcd_is_finite(g)) return ERR_OVERFLOW;
        // r' = (1+r)(1 - 1/g) - 1, formed as r - (1+r)/g: going through
        // 1 + r would cost a small rate its last digits.
        const BcdReal next = sub(rate, div(add(BCD_ONE, rate), g));
        // The step that meets the test is still taken: below 1E-12 (1 + r)
        // it no longer moves 1 + r, but it corrects the last digits of r.
        const bool done = g.exponent >= 12 || bcd_equal(next, rate);
        rate = next;
        if (done) break;
    }
    result = rate;
    return ERR_NONE;
}

ErrorCode solve_irr(const CashFlowList& list, const BcdReal& per_year, const Interruption& interrupt, BcdReal& irr_pct,
                    int* iterations) {
    if (iterations) *iterations = 0;
    if (!is_whole_positive(per_year)) return ERR_INVALID_INPUT;
    CfIrrScan scan{CF_IRR_UNPROVEN, 0};
    ErrorCode status = cfIrrScan(list, scan);
    BcdReal rate = BCD_ZERO, shift = BCD_ZERO;
    if (status == ERR_MANY_SOLUTIONS) {
        scan.outcome = CF_IRR_UNPROVEN;
    } else if (status != ERR_NONE) {
        return status;
    } else if (scan.outcome == CF_IRR_ZERO_RATE) {
        irr_pct = BCD_ZERO;
        return ERR_NONE;
    } else {
        status = cfIrrStart(list, scan.max_index, rate, shift);
        if (error_is_failure(status)) return status;
    }
    status = irr_iterate(list, rate, shift, interrupt, rate, iterations);
    if (error_is_failure(status)) return status;
    irr_pct = annual_pct(rate, per_year);
    if (scan.outcome != CF_IRR_UNIQUE && is_negative(rate)) return ERR_IRR_NOT_UNIQUE;
    return ERR_NONE;
}

}  // namespace

ErrorCode cfSolveIRR(const CashFlowList& list, const BcdReal& per_year, const Interruption& interrupt, BcdReal& irr_pct,
                     int* iterations) {
    BcdReal result = BCD_ZERO;
    const ErrorCode status = solve_irr(list, per_year, interrupt, result, iterations);
    irr_pct = result;
    return finish(status, irr_pct);
}
