/*
 * Solves a level payment stream for its number of periods or its rate per period, leaving the
 * result unrounded. The period count comes straight from logarithms. The rate comes from a closed
 * form when only two amounts matter, and otherwise from an iteration that starts at
 * tvmStartingRate and steps with tvmRateStep until the change is negligible. Failures come back as
 * status codes, and the iteration writes its rate only on success.
 */
#include "flows_rate.h"

#include "finance/tvm.h"
#include "finance/tvm_rate_iteration.h"
#include "flows_math.h"

namespace flows {

namespace {

// q = x / y for the period solve: a zero divisor means no unique count, a
// non-finite quotient no count at all.
ErrorCode periods_quotient(const BcdReal& x, const BcdReal& y, BcdReal& q) {
    if (bcd_is_zero(y)) return ERR_MANY_OR_NO_SOLUTIONS;
    q = div(x, y);
    return bcd_is_finite(q) ? ERR_NONE : ERR_NO_SOLUTION;
}

}  // namespace

ErrorCode solve_periods(const BcdReal& i, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv, bool begin,
                        BcdReal& n) {
    // In begin mode each payment earns one more period of interest, so it is scaled by 1 + i and
    // the rest treats it as an end payment.
    const BcdReal pmt_b = begin ? mul(pmt, add(BCD_ONE, i)) : pmt;
    const BcdReal sum = add(pv, fv);
    BcdReal q;
    ErrorCode status = periods_quotient(sum, sub(mul(i, fv), pmt_b), q);
    if (error_is_failure(status)) return status;
    if (bcd_is_zero(q)) {
        n = BCD_ZERO;
        return ERR_NONE;
    }
    // Without interest q is already the count: PV 1000, PMT -100 and FV 0 give 1000/100 = 10.
    if (bcd_is_zero(i)) {
        if (is_negative(q)) return ERR_INVALID_INPUT;
        n = q;
        return ERR_NONE;
    }
    // Here 1 - t equals (1+i)^-n, hence the negated result. If t is not negative, the second
    // quotient makes 1 - t equal (1+i)^n instead. With i = 0.1, PV -100, PMT 0 and FV 121, the
    // first t is about 0.174, the second is -0.21, and n = ln 1.21 / ln 1.1 = 2.
    BcdReal t = mul(i, q);
    bool negate = true;
    if (!is_negative(t)) {
        status = periods_quotient(sum, add(mul(i, pv), pmt_b), q);
        if (error_is_failure(status)) return status;
        t = mul(i, q);
        negate = false;
    }
    BcdReal top, bottom;
    if (error_is_failure(bcd_ln1p(neg(t), top)) || error_is_failure(bcd_ln1p(i, bottom))) return ERR_NO_SOLUTION;
    n = div(top, bottom);
    if (negate) n = neg(n);
    return bcd_is_finite(n) ? ERR_NONE : ERR_NO_SOLUTION;
}

ErrorCode root_less_one(const BcdReal& top, const BcdReal& bottom, const BcdReal& n, BcdReal& r) {
    if (bcd_is_zero(top)) {
        r = BCD_MINUS_ONE;
        return ERR_NONE;
    }
    static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
    const BcdReal u = div(sub(top, bottom), bottom);
    BcdReal ln_x;
    const bool near_one = bcd_mag_less(u, half);
    const ErrorCode status = near_one ? bcd_ln1p(u, ln_x) : bcd_ln(div(top, bottom), ln_x);
    if (error_is_failure(status)) return status;
    BcdReal e;
    // The pair call yields e^x and e^x - 1 together; the second is the result, and the first
    // serves to detect overflow.
    bcd_exp_pair(div(ln_x, n), &e, &r);
    return bcd_is_finite(e) ? ERR_NONE : ERR_OVERFLOW;
}

ErrorCode closed_form_rate(const BcdReal& s, const BcdReal& d, const BcdReal& n, BcdReal& r) {
    if (bcd_is_zero(s) && bcd_is_zero(d)) return ERR_MANY_OR_NO_SOLUTIONS;
    // Past this test s is not zero, so root_less_one can divide by it. For s = -100, d = 121 and n
    // = 2 the rate is 0.1.
    if (bcd_is_zero(s) || bcd_is_zero(d) || same_side(s, d)) return ERR_NO_SOLUTION;
    // x = -d/s > 0 here; a logarithm that still fails (x beyond the working
    // range) leaves no rate
    const ErrorCode status = root_less_one(neg(d), s, n, r);
    return error_is_failure(status) && status != ERR_OVERFLOW ? ERR_NO_SOLUTION : status;
}

namespace {

constexpr BcdReal NEAR_ONE_PERIOD{KIND_POSITIVE, -1, 0, 0x09999900u};  // 0.99999

}  // namespace

// The iteration of tvmSolveIYR on the periodic values, keeping the rate
// unrounded and counting its steps.
ErrorCode solve_rate(const BcdReal& n_in, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv, bool begin,
                     const BcdReal& start_rate, const Interruption& interrupt, BcdReal& r, int* iterations) {
    if (iterations) *iterations = 0;
    // s gathers what falls at the start and d what falls at the end, which leaves n - 1 payments
    // in between for both payment modes.
    BcdReal s = begin ? add(pv, pmt) : pv;
    BcdReal d = begin ? fv : add(fv, pmt);
    BcdReal n = n_in;
    if (!is_positive(n)) return ERR_INVALID_N;
    if (!bcd_is_zero(pmt)) {
        // With payments, a count just under 1 is taken as 1, while 0.99999 or less and 1E9 or more
        // are refused. Without payments a fractional count is allowed.
        if (bcd_less_equal(n, NEAR_ONE_PERIOD) || n.exponent >= 9) return ERR_INVALID_N;
        if (bcd_less(n, BCD_ONE)) n = BCD_ONE;
    }
    if (bcd_equal(n, BCD_ONE) || bcd_is_zero(pmt)) return closed_form_rate(s, d, n, r);
    if (!bcd_is_zero(s) && !bcd_is_zero(d) && same_side(s, d)) return ERR_MANY_OR_NO_SOLUTIONS;

    BcdReal rate = start_rate;
    if (rate.kind == KIND_DATE) rate.kind = KIND_POSITIVE;
    bool reversed = false;
    tvmStartingRate(s, d, pmt, rate, reversed);

    const BcdReal n_less_one = sub(n, BCD_ONE);
    const BcdReal minus_d = neg(d);
    int tight_steps = 0;
    for (int k = 1;; ++k) {
        if (interrupt.stop_requested(k)) return ERR_USER_ABORT;
        if (iterations) *iterations = k;
        if (bcd_less_equal(rate, BCD_MINUS_ONE)) return ERR_NO_SOLUTION;
        BcdReal f1, a1, f2, a2, slope;
        ErrorCode status = tvmCompoundFactors(n_less_one, rate, false, f1, a1);
        if (error_is_failure(status)) return status;
        status = tvmCompoundFactors(n, rate, false, f2, a2);
        if (error_is_failure(status)) return status;
        tvmAnnuitySlope(a2, rate, n, slope);
        const BcdReal one_plus_r = add(BCD_ONE, rate);
        // g is the value at the end of period n of s and the payments in between, so the root is
        // where g = -d and v = 1. For s = -100, PMT 10, d = 110, n = 2 and a rate of 0.1, g = 1.1
        // * (10 - 110) = -110.
        const BcdReal g = mul(one_plus_r, add(mul(pmt, a1), mul(s, f1)));
        // w is the derivative of g with respect to ln(1 + r), which makes g/w the factor that
        // turns a relative error in g into a step of that logarithm.
        const BcdReal w = add(mul(mul(one_plus_r, slope), pmt), mul(n, g));
        if (bcd_is_zero(w)) return ERR_INF_RESULT;
        const BcdReal big_r = div(g, w);
        if (!bcd_is_finite(big_r)) return ERR_OVERFLOW;
        if (bcd_is_zero(g)) return ERR_INF_RESULT;
        const BcdReal v = div(minus_d, g);
        if (!bcd_is_finite(v)) return ERR_OVERFLOW;
        BcdReal next;
        status = tvmRateStep(rate, big_r, v, next);
        if (error_is_failure(status)) return status;
        const BcdReal delta = sub(next, rate);
        rate = next;
        // a change below 1E-14, which 1 + r cannot hold, ends it as in
        // tvmSolveIYR: near a zero rate the relative test alone cycles
        if (bcd_is_zero(delta) || delta.exponent <= -15) break;
        // A rate of exactly 0 has no relative change to test, so the loop just takes another step.
        if (bcd_is_zero(rate)) continue;
        const BcdReal relative = div(delta, rate);
        if (relative.exponent < -12) break;
        // Changes from 1E-12 up to 1E-11 of the rate may be rounding noise that never shrinks, so
        // the 16th of them ends the loop. They need not follow one another.
        if (relative.exponent == -12 && ++tight_steps == 16) break;
    }
    // When tvmStartingRate set reversed, the loop's rate belongs to the reversed problem and must
    // be converted back before it is handed out.
    if (reversed) {
        const ErrorCode status = tvmUnreverseRate(rate);
        if (error_is_failure(status)) return status;
    }
    r = rate;
    return ERR_NONE;
}

}  // namespace flows
