// The closed-form TVM solves: N, PV, PMT and FV from the other four.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "finance/tvm.h"
#include "tvm_wp.h"

namespace {

// Validation and the periodic rate, shared by every closed-form solve.
ErrorCode prepare(const TvmValues& v, BcdReal& i) {
    if (const ErrorCode e = tvmCheckInputs(v.pyr, v.cyr, v.iyr); e != ERR_NONE) return e;
    if (!bcd_is_finite(v.n) || !bcd_is_finite(v.pv) || !bcd_is_finite(v.pmt) || !bcd_is_finite(v.fv))
        return ERR_INVALID_INPUT;
    return tvmPeriodicRate(v.iyr, v.pyr, v.cyr, i);
}

// PMT (1 + i b): the payment carried to the end of its period.
BcdReal payment_at_end(const BcdReal& pmt, const BcdReal& i, bool begin) {
    return begin ? wp_mul(pmt, wp_add(BCD_ONE, i)) : pmt;
}

}  // namespace

ErrorCode tvmSolveFV(const TvmValues& v, bool begin, BcdReal& fv) {
    BcdReal i, f, a;
    if (const ErrorCode e = prepare(v, i); e != ERR_NONE) return tvm_fail(e, fv);
    if (const ErrorCode e = tvmCompoundFactors(v.n, i, false, f, a); e != ERR_NONE) return tvm_fail(e, fv);
    const BcdReal sum = wp_add(wp_mul(v.pv, f), wp_mul(payment_at_end(v.pmt, i, begin), a));
    return tvm_store(wp_neg(sum), fv);
}

ErrorCode tvmSolvePV(const TvmValues& v, bool begin, BcdReal& pv) {
    BcdReal i, f, a;
    if (const ErrorCode e = prepare(v, i); e != ERR_NONE) return tvm_fail(e, pv);
    if (const ErrorCode e = tvmCompoundFactors(v.n, i, true, f, a); e != ERR_NONE) return tvm_fail(e, pv);
    return tvm_store(wp_sub(wp_mul(payment_at_end(v.pmt, i, begin), a), wp_mul(v.fv, f)), pv);
}

ErrorCode tvmSolvePMT(const TvmValues& v, bool begin, BcdReal& pmt) {
    BcdReal i, f, a;
    if (const ErrorCode e = prepare(v, i); e != ERR_NONE) return tvm_fail(e, pmt);
    if (const ErrorCode e = tvmCompoundFactors(v.n, i, true, f, a); e != ERR_NONE) return tvm_fail(e, pmt);
    const BcdReal owed = wp_add(v.pv, wp_mul(v.fv, f));
    const BcdReal per_payment = begin ? wp_mul(wp_add(BCD_ONE, i), a) : a;
    BcdReal q;
    const ErrorCode st = bcd_div_wp(owed, per_payment, q);
    if (st == ERR_ZERO_DIV_ZERO) return tvm_fail(ERR_MANY_OR_NO_SOLUTIONS, pmt);
    if (st == ERR_DIV_ZERO || !bcd_is_finite(q)) return tvm_fail(ERR_NO_SOLUTION, pmt);
    return tvm_store(q, pmt);
}

ErrorCode tvmSolveN(const TvmValues& v, bool begin, BcdReal& n) {
    BcdReal i;
    if (const ErrorCode e = prepare(v, i); e != ERR_NONE) return tvm_fail(e, n);
    const BcdReal pmt = payment_at_end(v.pmt, i, begin);
    const BcdReal ends = wp_add(v.pv, v.fv);
    // q = (PV + FV) / (i FV - PMT'); for i = 0 that is N itself.
    BcdReal q;
    ErrorCode st = bcd_div_wp(ends, wp_sub(wp_mul(i, v.fv), pmt), q);
    if (st == ERR_DIV_ZERO || st == ERR_ZERO_DIV_ZERO) return tvm_fail(ERR_MANY_OR_NO_SOLUTIONS, n);
    if (!bcd_is_finite(q)) return tvm_fail(ERR_NO_SOLUTION, n);
    if (bcd_is_zero(q)) return tvm_store(BCD_ZERO, n);
    if (bcd_is_zero(i)) {
        if (q.kind == KIND_NEGATIVE) return tvm_fail(ERR_INVALID_INPUT, n);
        return tvm_store(q, n);
    }
    // With t = i q, (1+i)^N = 1 / (1 - t). The other form of q gives
    // (1+i)^N = 1 - t; choosing by the sign of t keeps the logarithm's
    // argument in range whenever a solution exists.
    BcdReal t = wp_mul(i, q);
    bool inverse = true;
    if (t.kind != KIND_NEGATIVE) {
        st = bcd_div_wp(ends, wp_add(wp_mul(i, v.pv), pmt), q);
        if (st == ERR_DIV_ZERO || st == ERR_ZERO_DIV_ZERO) return tvm_fail(ERR_MANY_OR_NO_SOLUTIONS, n);
        if (!bcd_is_finite(q)) return tvm_fail(ERR_NO_SOLUTION, n);
        t = wp_mul(i, q);
        inverse = false;
    }
    BcdReal log_u, log_growth, ratio;
    if (error_is_failure(bcd_ln1p(wp_neg(t), log_u)) || !bcd_is_finite(log_u) ||
        error_is_failure(bcd_ln1p(i, log_growth)) || !bcd_is_finite(log_growth))
        return tvm_fail(ERR_NO_SOLUTION, n);
    bcd_div_wp(log_u, log_growth, ratio);
    return tvm_store(inverse ? wp_neg(ratio) : ratio, n);
}
