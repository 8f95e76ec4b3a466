#include "flows_rate.h"

#include "flows_math.h"

namespace flows {

ErrorCode compound_factors(const BcdReal& m, const BcdReal& i, const BcdReal& ln1p_i, BcdReal& f,
                           BcdReal& a) {
    if (bcd_is_zero(i)) {
        f = BCD_ONE;
        a = m;
        return ERR_NONE;
    }
    BcdReal em1;
    bcd_exp_pair(mul(m, ln1p_i), &f, &em1);
    if (!bcd_is_finite(f)) return ERR_OVERFLOW;
    a = div(em1, i);
    return ERR_NONE;
}

ErrorCode compound_factors(const BcdReal& m, const BcdReal& i, BcdReal& f, BcdReal& a) {
    BcdReal ln1p_i;
    const ErrorCode status = bcd_ln1p(i, ln1p_i);
    if (error_is_failure(status)) return status;
    return compound_factors(m, i, ln1p_i, f, a);
}

BcdReal annuity_slope(const BcdReal& a, const BcdReal& r, const BcdReal& n) {
    const BcdReal diff = sub(n, a);
    if (!bcd_is_zero(diff) && diff.exponent >= n.exponent - 5) return div(diff, r);
    static constexpr BcdReal two{KIND_POSITIVE, 0, 0, 0x02000000u};
    static constexpr BcdReal three{KIND_POSITIVE, 0, 0, 0x03000000u};
    static constexpr BcdReal four{KIND_POSITIVE, 0, 0, 0x04000000u};
    static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
    const BcdReal inner = add(BCD_ONE, mul(div(sub(n, three), four), r));
    const BcdReal middle = add(BCD_ONE, mul(mul(div(sub(n, two), three), r), inner));
    const BcdReal lead = mul(mul(n, sub(n, BCD_ONE)), half);
    return neg(mul(lead, middle));
}

ErrorCode rate_step(const BcdReal& r, const BcdReal& big_r, const BcdReal& v, BcdReal& r_next) {
    BcdReal ln_v;
    if (error_is_failure(bcd_ln(v, ln_v))) return ERR_NO_SOLUTION;
    BcdReal e, em1;
    bcd_exp_pair(mul(big_r, ln_v), &e, &em1);
    if (!bcd_is_finite(e)) return ERR_OVERFLOW;
    if (bcd_equal(em1, BCD_MINUS_ONE)) return ERR_UNDERFLOW;
    const BcdReal one_plus_r = add(BCD_ONE, r);
    if (bcd_is_zero(em1) || em1.exponent < -1) r_next = add(r, mul(one_plus_r, em1));
    else r_next = sub(mul(one_plus_r, e), BCD_ONE);
    return ERR_NONE;
}

namespace {

// q = x / y for the period solve: a zero divisor means no unique count, a
// non-finite quotient no count at all.
ErrorCode periods_quotient(const BcdReal& x, const BcdReal& y, BcdReal& q) {
    if (bcd_is_zero(y)) return ERR_MANY_OR_NO_SOLUTIONS;
    q = div(x, y);
    return bcd_is_finite(q) ? ERR_NONE : ERR_NO_SOLUTION;
}

}  // namespace

ErrorCode solve_periods(const BcdReal& i, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv,
                        bool begin, BcdReal& n) {
    const BcdReal pmt_b = begin ? mul(pmt, add(BCD_ONE, i)) : pmt;
    const BcdReal sum = add(pv, fv);
    BcdReal q;
    ErrorCode status = periods_quotient(sum, sub(mul(i, fv), pmt_b), q);
    if (error_is_failure(status)) return status;
    if (bcd_is_zero(q)) {
        n = BCD_ZERO;
        return ERR_NONE;
    }
    if (bcd_is_zero(i)) {
        if (is_negative(q)) return ERR_INVALID_INPUT;
        n = q;
        return ERR_NONE;
    }
    BcdReal t = mul(i, q);
    bool negate = true;
    if (!is_negative(t)) {
        status = periods_quotient(sum, add(mul(i, pv), pmt_b), q);
        if (error_is_failure(status)) return status;
        t = mul(i, q);
        negate = false;
    }
    BcdReal top, bottom;
    if (error_is_failure(bcd_ln1p(neg(t), top)) || error_is_failure(bcd_ln1p(i, bottom)))
        return ERR_NO_SOLUTION;
    n = div(top, bottom);
    if (negate) n = neg(n);
    return bcd_is_finite(n) ? ERR_NONE : ERR_NO_SOLUTION;
}

ErrorCode root_less_one(const BcdReal& x, const BcdReal& n, BcdReal& r) {
    if (bcd_is_zero(x)) {
        r = BCD_MINUS_ONE;
        return ERR_NONE;
    }
    BcdReal ln_x;
    const ErrorCode status = bcd_ln(x, ln_x);
    if (error_is_failure(status)) return status;
    BcdReal e;
    bcd_exp_pair(div(ln_x, n), &e, &r);
    return bcd_is_finite(e) ? ERR_NONE : ERR_OVERFLOW;
}

ErrorCode closed_form_rate(const BcdReal& s, const BcdReal& d, const BcdReal& n, BcdReal& r) {
    if (bcd_is_zero(s) && bcd_is_zero(d)) return ERR_MANY_OR_NO_SOLUTIONS;
    if (bcd_is_zero(s) || bcd_is_zero(d) || same_side(s, d)) return ERR_NO_SOLUTION;
    return root_less_one(div(neg(d), s), n, r);
}

namespace {

constexpr BcdReal NEAR_ONE_PERIOD{KIND_POSITIVE, -1, 0, 0x09999900u};             // 0.99999
constexpr BcdReal NEAR_MINUS_ONE{KIND_NEGATIVE, -1, 0x99900000u, 0x09999999u};  // -0.9999999999

bool plausible_start(const BcdReal& r, const BcdReal& pmt) {
    return !bcd_is_zero(r) && r.exponent >= -11 && r.exponent <= -1 && pmt.exponent <= 2;
}

}  // namespace

ErrorCode solve_rate(const BcdReal& n_in, const BcdReal& pv, const BcdReal& pmt, const BcdReal& fv,
                     bool begin, const BcdReal& start_rate, const Interruption& interrupt, BcdReal& r,
                     int* iterations) {
    if (iterations) *iterations = 0;
    BcdReal s = begin ? add(pv, pmt) : pv;
    BcdReal d = begin ? fv : add(fv, pmt);
    BcdReal n = n_in;
    if (!is_positive(n)) return ERR_INVALID_N;
    if (!bcd_is_zero(pmt)) {
        if (bcd_less_equal(n, NEAR_ONE_PERIOD) || n.exponent >= 9) return ERR_INVALID_N;
        if (bcd_less(n, BCD_ONE)) n = BCD_ONE;
    }
    if (bcd_equal(n, BCD_ONE) || bcd_is_zero(pmt)) return closed_form_rate(s, d, n, r);
    if (!bcd_is_zero(s) && !bcd_is_zero(d) && same_side(s, d)) return ERR_MANY_OR_NO_SOLUTIONS;

    BcdReal rate = start_rate;
    if (!bcd_is_finite(rate) || bcd_less_equal(rate, BCD_MINUS_ONE)) rate = BCD_ZERO;
    if (rate.kind == KIND_DATE) rate.kind = KIND_POSITIVE;
    const bool reversed = !bcd_is_zero(s) && !same_side(s, pmt);
    if (reversed) {
        const BcdReal t = s;
        s = d;
        d = t;
        if (!bcd_is_zero(rate)) rate = neg(div(rate, add(BCD_ONE, rate)));
    }
    if (!plausible_start(rate, pmt)) rate = BCD_ZERO;

    const BcdReal n_less_one = sub(n, BCD_ONE);
    const BcdReal minus_d = neg(d);
    int tight_steps = 0;
    for (int k = 1;; ++k) {
        if (interrupt.stop_requested(k)) return ERR_USER_ABORT;
        if (iterations) *iterations = k;
        BcdReal ln1p_r;
        if (error_is_failure(bcd_ln1p(rate, ln1p_r))) return ERR_NO_SOLUTION;
        BcdReal f1, a1, f2, a2;
        ErrorCode status = compound_factors(n_less_one, rate, ln1p_r, f1, a1);
        if (error_is_failure(status)) return status;
        status = compound_factors(n, rate, ln1p_r, f2, a2);
        if (error_is_failure(status)) return status;
        const BcdReal one_plus_r = add(BCD_ONE, rate);
        const BcdReal g = mul(one_plus_r, add(mul(pmt, a1), mul(s, f1)));
        const BcdReal w = add(mul(mul(one_plus_r, annuity_slope(a2, rate, n)), pmt), mul(n, g));
        if (bcd_is_zero(w)) return ERR_INF_RESULT;
        const BcdReal big_r = div(g, w);
        if (!bcd_is_finite(big_r)) return ERR_OVERFLOW;
        if (bcd_is_zero(g)) return ERR_INF_RESULT;
        const BcdReal v = div(minus_d, g);
        if (!bcd_is_finite(v)) return ERR_OVERFLOW;
        BcdReal next;
        status = rate_step(rate, big_r, v, next);
        if (error_is_failure(status)) return status;
        const BcdReal delta = sub(next, rate);
        rate = next;
        if (bcd_is_zero(delta)) break;
        if (bcd_is_zero(rate)) continue;
        const BcdReal relative = div(delta, rate);
        if (relative.exponent < -12) break;
        if (relative.exponent == -12 && ++tight_steps == 16) break;
    }
    if (reversed) {
        if (bcd_less_equal(rate, NEAR_MINUS_ONE)) return ERR_OVERFLOW;
        const BcdReal back = neg(div(rate, add(BCD_ONE, rate)));
        if (!bcd_is_finite(back)) return ERR_OVERFLOW;
        rate = back;
    }
    r = rate;
    return ERR_NONE;
}

}  // namespace flows
