/*
 * Solves the price equation for the yield, using the same setup and periodic rate as the pricing
 * code. solve_yield adds accrued interest to the quoted price and then picks a method: simple
 * interest when no whole period is left, a closed form for a zero coupon, and iteration otherwise.
 * iterate_yield handles a broken first period; solve_rate handles phi = 0. The periodic rate found
 * is turned into a yearly percentage at the end, and bondYield passes the result through finish.
 */
#include "bond_schedule.h"
#include "flows_math.h"
#include "flows_rate.h"
#include "finance/tvm.h"
#include "finance/tvm_rate_iteration.h"

namespace {

using namespace flows;

// Newton steps on ln(1+r) for (c A_m(r) + s (1+r)^m) (1+r)^phi = -d, the
// price equation of m + 1 coupons c, the redemption folded into d and the
// dirty price into s (their roles exchanged when solving in reversed time).
ErrorCode iterate_yield(BcdReal s, BcdReal d, const BcdReal& c, const BcdReal& m, const BcdReal& phi,
                        const Interruption& interrupt, BcdReal& rate, int* iterations) {
    // For a positive price and coupon, s is the negative dirty price and so differs in sign from
    // c. The exchange puts redemption plus last coupon beside the coupons, and the unknown 1 + r
    // becomes the discount factor of one period.
    const bool reversed = !bcd_is_zero(s) && !same_side(s, c);
    if (reversed) {
        const BcdReal t = s;
        s = d;
        d = t;
    }
    const BcdReal minus_d = neg(d);
    BcdReal r = BCD_ZERO;
    int tight_steps = 0;
    for (int k = 1;; ++k) {
        if (interrupt.stop_requested(k)) return ERR_USER_ABORT;
        if (iterations) *iterations = k;
        BcdReal ln1p_r = BCD_ZERO;
        if (!bcd_is_zero(r) && error_is_failure(bcd_ln1p(r, ln1p_r))) return ERR_NO_SOLUTION;
        BcdReal f, a;
        ErrorCode status = tvmCompoundFactors(m, r, false, f, a);
        if (error_is_failure(status)) return status;
        const BcdReal one_plus_r = add(BCD_ONE, r);
        const BcdReal g = add(mul(c, a), mul(s, f));
        // (1+r) dG/dr
        BcdReal slope;
        tvmAnnuitySlope(a, r, m, slope);
        const BcdReal w = add(mul(m, sub(g, c)), mul(mul(one_plus_r, c), slope));
        if (bcd_is_zero(g)) return ERR_INF_RESULT;
        // w / g + phi is the derivative of the logarithm of the left side with respect to ln(1+r).
        // Its reciprocal big_r scales the step, and v is the ratio of the wanted value to the
        // present one, equal to 1 at the solution.
        const BcdReal divisor = add(div(w, g), phi);
        if (bcd_is_zero(divisor)) return ERR_INF_RESULT;
        const BcdReal big_r = div(BCD_ONE, divisor);
        if (!bcd_is_finite(big_r)) return ERR_OVERFLOW;
        BcdReal discount;
        bcd_exp(neg(mul(phi, ln1p_r)), discount);
        const BcdReal v = div(mul(minus_d, discount), g);
        if (!bcd_is_finite(v)) return ERR_OVERFLOW;
        BcdReal next;
        status = tvmRateStep(r, big_r, v, next);
        if (error_is_failure(status)) return status;
        const BcdReal delta = sub(next, r);
        r = next;
        if (bcd_is_zero(delta)) break;
        // A new rate of exactly 0 cannot serve as divisor for the relative change, so another
        // round is made.
        if (bcd_is_zero(r)) continue;
        const BcdReal relative = div(delta, r);
        if (relative.exponent < -12) break;
        // A relative change below 1E-12 ends the loop at once. One from 1E-12 up to 1E-11 may be
        // mere wobble in the last digits, so the sixth such step also ends it; the count is not
        // reset in between.
        if (relative.exponent == -12 && ++tight_steps == 6) break;
    }
    if (reversed) {
        // Leads from the rate in reversed time back to the rate of the bond.
        const ErrorCode status = tvmUnreverseRate(r);
        if (error_is_failure(status)) return status;
    }
    rate = r;
    return ERR_NONE;
}

ErrorCode solve_yield(const BondTerms& bond, const BcdReal& price_in, const BcdReal& old_yield_pct,
                      const Interruption& interrupt, BcdReal& yield_pct, int* iterations) {
    BondSetup setup;
    ErrorCode status = bond_setup(bond, setup);
    if (error_is_failure(status)) return status;
    BcdReal price = price_in;
    if (price.kind == KIND_DATE) price.kind = KIND_POSITIVE;
    if (!bcd_is_finite(price) || is_negative(price)) return ERR_INVALID_INPUT;
    const BcdReal& cp = setup.coupon;
    const BcdReal& call = setup.call;
    const BcdReal& phi = setup.period.dsc_e;
    const BcdReal& f = setup.frequency;
    // The equations need the amount really paid: with price 99.480392, cp 3 and phi 0.5 it is
    // 100.980392.
    const BcdReal dirty = add(price, mul(cp, sub(BCD_ONE, phi)));
    const BcdReal m = from_int(setup.period.whole_periods);
    BcdReal rate;

    if (setup.period.whole_periods == 0) {
        // simple interest over the fraction of the last period
        if (bcd_is_zero(dirty)) return ERR_MANY_OR_NO_SOLUTIONS;
        // Inverts the one-payment price: 103 / 100.980392 = 1.02, and 0.02 / 0.5 = 0.04. phi is 0
        // when settlement is maturity, so the quotient is checked before use.
        rate = div(sub(div(add(cp, call), dirty), BCD_ONE), phi);
        if (!bcd_is_finite(rate)) return ERR_NO_SOLUTION;
    } else if (!bcd_is_zero(phi)) {
        if (bcd_is_zero(cp)) {
            // With no coupons, one payment stands against the price m + phi periods later, and the
            // rate follows without iteration.
            status = closed_form_rate(neg(dirty), call, add(m, phi), rate);
        } else {
            const BcdReal s = neg(dirty), d = add(call, cp);
            // The last coupon is paid with the call value and so belongs to d. If d has the sign
            // of s, this pair shows no change of sign and the search is not started.
            if (!bcd_is_zero(s) && !bcd_is_zero(d) && same_side(s, d)) return ERR_MANY_OR_NO_SOLUTIONS;
            status = iterate_yield(s, d, cp, m, phi, interrupt, rate, iterations);
        }
    } else {
        // settlement on a coupon date: a level payment stream of m periods
        BcdReal start = BCD_INVALID;
        // The old yield serves only as a starting value. If it is not finite, start stays
        // BCD_INVALID.
        if (bcd_is_finite(old_yield_pct)) periodic_rate(old_yield_pct, f, start);
        status = solve_rate(m, neg(price), cp, call, false, start, interrupt, rate, iterations);
    }
    if (error_is_failure(status)) return status;
    yield_pct = annual_pct(rate, f);
    return ERR_NONE;
}

}  // namespace

ErrorCode bondYield(const BondTerms& bond, const BcdReal& price, const BcdReal& old_yield_pct,
                    const Interruption& interrupt, BcdReal& yield_pct, int* iterations) {
    // Cleared first because the simple-interest branch and the early returns do not set it.
    if (iterations) *iterations = 0;
    BcdReal result = BCD_ZERO;
    const ErrorCode status = solve_yield(bond, price, old_yield_pct, interrupt, result, iterations);
    yield_pct = result;
    return finish(status, yield_pct);
}
