// Solving I/YR: a closed form for a single period or no payments, else
// Newton's method on ln(1+r) from the old rate.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "finance/tvm.h"
#include "finance/tvm_rate_iteration.h"
#include "flows_rate.h"
#include "tvm_wp.h"

namespace {

// 0.99999 and 1E9: the range of N for a payment series.
constexpr BcdReal kNearlyOne{KIND_POSITIVE, -1, 0, 0x09999900u};
constexpr std::int32_t kLargeNExponent = 9;
// Relative changes at this exponent are as small as the arithmetic resolves;
// an iteration that keeps making them stops after this many.
constexpr std::int32_t kLastDigitExponent = -12;
constexpr int kLastDigitSteps = 16;
// The rate enters every factor through 1 + r, whose 15 digits resolve steps
// of 1E-14: a smaller change is noise. Near a zero rate the relative test
// alone would let such noise cycle for ever.
constexpr std::int32_t kNoiseExponent = -15;

bool same_sign_nonzero(const BcdReal& a, const BcdReal& b) {
    return !bcd_is_zero(a) && !bcd_is_zero(b) && (a.kind == KIND_NEGATIVE) == (b.kind == KIND_NEGATIVE);
}

// Newton's method on x = ln(1+r) for G(r) = -d, where
// G(r) = (1+r) (pmt A(n-1, r) + s (1+r)^(n-1)) = s (1+r)^n + pmt (A(n, r) - 1).
ErrorCode iterate(const BcdReal& s, const BcdReal& d, const BcdReal& pmt, const BcdReal& n,
                  const Interruption& interruption, BcdReal& r) {
    const BcdReal n_minus_1 = wp_sub(n, BCD_ONE);
    const BcdReal minus_d = wp_neg(d);
    int last_digit_steps = 0;
    for (int count = 1;; ++count) {
        if (interruption.stop_requested(count)) return ERR_USER_ABORT;
        const BcdReal growth = wp_add(BCD_ONE, r);
        BcdReal f1, a1, f2, a2, slope;
        if (const ErrorCode e = tvmCompoundFactors(n_minus_1, r, false, f1, a1); e != ERR_NONE) return e;
        const BcdReal g = wp_mul(growth, wp_add(wp_mul(pmt, a1), wp_mul(s, f1)));
        if (const ErrorCode e = tvmCompoundFactors(n, r, false, f2, a2); e != ERR_NONE) return e;
        tvmAnnuitySlope(a2, r, n, slope);
        // W = (1+r) G'(r); R = G / W is the Newton step's scale in ln(1+r).
        const BcdReal w = wp_add(wp_mul(wp_mul(growth, slope), pmt), wp_mul(n, g));
        BcdReal big_r, v;
        ErrorCode st = bcd_div_wp(g, w, big_r);
        if (st == ERR_DIV_ZERO || st == ERR_ZERO_DIV_ZERO) return ERR_INF_RESULT;
        if (!bcd_is_finite(big_r)) return ERR_OVERFLOW;
        st = bcd_div_wp(minus_d, g, v);
        if (st == ERR_DIV_ZERO || st == ERR_ZERO_DIV_ZERO) return ERR_INF_RESULT;
        if (!bcd_is_finite(v)) return ERR_OVERFLOW;
        BcdReal next;
        if (const ErrorCode e = tvmRateStep(r, big_r, v, next); e != ERR_NONE) return e;
        const BcdReal delta = wp_sub(next, r);
        r = next;
        if (bcd_is_zero(delta) || delta.exponent <= kNoiseExponent) return ERR_NONE;
        if (bcd_is_zero(r)) continue;
        BcdReal relative;
        bcd_div_wp(delta, r, relative);
        if (relative.exponent < kLastDigitExponent) return ERR_NONE;
        if (relative.exponent == kLastDigitExponent && ++last_digit_steps == kLastDigitSteps) return ERR_NONE;
    }
}

// 100 P/YR r, or through the compounding periods when they differ.
ErrorCode annual_rate(const BcdReal& r, const BcdReal& pyr, const BcdReal& cyr, BcdReal& iyr) {
    if (bcd_equal(pyr, cyr)) {
        iyr = wp_pow10(wp_mul(pyr, r), 2);
        return ERR_NONE;
    }
    BcdReal log_growth, p_over_c, per_compounding;
    if (error_is_failure(bcd_ln1p(r, log_growth))) return ERR_NO_SOLUTION;
    bcd_div_wp(pyr, cyr, p_over_c);
    bcd_expm1(wp_mul(p_over_c, log_growth), per_compounding);
    iyr = wp_pow10(wp_mul(cyr, per_compounding), 2);
    return ERR_NONE;
}

}  // namespace

ErrorCode tvmSolveIYR(const TvmValues& v, bool begin, const Interruption& interruption, BcdReal& iyr) {
    if (const ErrorCode e = tvmCheckInputs(v.pyr, v.cyr, BCD_ZERO); e != ERR_NONE) return tvm_fail(e, iyr);
    if (!bcd_is_finite(v.pv) || !bcd_is_finite(v.pmt) || !bcd_is_finite(v.fv)) return tvm_fail(ERR_INVALID_INPUT, iyr);
    const BcdReal pmt = v.pmt;
    // A payment on a boundary is folded into that boundary's value.
    BcdReal s = begin ? wp_add(v.pv, pmt) : v.pv;
    BcdReal d = begin ? v.fv : wp_add(v.fv, pmt);
    BcdReal n = v.n;
    if (!bcd_is_finite(n) || bcd_is_zero(n) || n.kind == KIND_NEGATIVE) return tvm_fail(ERR_INVALID_N, iyr);
    if (!bcd_is_zero(pmt)) {
        if (bcd_less_equal(n, kNearlyOne) || n.exponent >= kLargeNExponent) return tvm_fail(ERR_INVALID_N, iyr);
        if (bcd_less(n, BCD_ONE)) n = BCD_ONE;
    }
    BcdReal r;
    bool reversed = false;
    if (bcd_equal(n, BCD_ONE) || bcd_is_zero(pmt)) {
        if (const ErrorCode e = flows::closed_form_rate(s, d, n, r); e != ERR_NONE) return tvm_fail(e, iyr);
    } else {
        // Same-signed nonzero boundary values have no rate or two of them.
        if (same_sign_nonzero(s, d)) return tvm_fail(ERR_MANY_OR_NO_SOLUTIONS, iyr);
        r = BCD_ZERO;
        if (bcd_is_finite(v.iyr) && tvmCheckInputs(v.pyr, v.cyr, v.iyr) == ERR_NONE &&
            error_is_failure(tvmPeriodicRate(v.iyr, v.pyr, v.cyr, r)))
            r = BCD_ZERO;
        tvmStartingRate(s, d, pmt, r, reversed);
        if (const ErrorCode e = iterate(s, d, pmt, n, interruption, r); e != ERR_NONE) return tvm_fail(e, iyr);
        if (reversed) {
            if (const ErrorCode e = tvmUnreverseRate(r); e != ERR_NONE) return tvm_fail(e, iyr);
        }
    }
    BcdReal annual;
    if (const ErrorCode e = annual_rate(r, v.pyr, v.cyr, annual); e != ERR_NONE) return tvm_fail(e, iyr);
    return tvm_store(annual, iyr);
}
