// Hyperbolic functions and their inverses, on the exponential and ln(1 + x)
// so that small arguments keep their digits. All work on |x|; the sign
// comes back at the end.
#include "decimal/bcd_math.h"
#include "math_binary_ops.h"
#include "math_exp_kernel.h"

namespace {

using namespace bcd_math;

BcdReal magnitude(const BcdReal& x) {
    BcdReal a = x;
    bcd_abs(a);
    return a;
}

// Below this exponent of e^|x|, the steps of sinh and cosh stay far from
// the ends of the working range and can run on binary digits.
constexpr std::int32_t kBinaryStepsLimit = 40000;

void apply_sign(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_NEGATIVE && r.hi != 0) bcd_negate(r, r);
}

}  // namespace

ErrorCode bcd_sinh_cosh(const BcdReal& x, BcdReal* sinh_x, BcdReal* cosh_x) {
    if (!bcd::is_finite_kind(x.kind)) {
        const BcdReal v = x;
        if (sinh_x) *sinh_x = v;
        if (cosh_x) *cosh_x = v.kind == KIND_MINUS_INF ? BCD_PLUS_INF : v;
        return ERR_NONE;
    }
    const BcdReal a = magnitude(x);
    // sinh|x| = E (1 + 1/P) / 2 and cosh|x| = 1/P + sinh|x| with E = e^|x| - 1
    // and P = e^|x|, on binary digits; packed digits where P overflows
    BcdReal s;
    Digits15 e, p;
    if (a.hi == 0) {
        if (cosh_x) *cosh_x = BCD_ONE;
        s = BCD_ZERO;
    } else if (!exp_digits(mant(a), a.exponent - 14, true, e, p)) {  // e^|x| overflows
        if (cosh_x) *cosh_x = BCD_PLUS_INF;
        s = BCD_PLUS_INF;
    } else if (p.e < kBinaryStepsLimit) {
        const Digits15 inv_p = reciprocal(p);
        const Digits15 sinh_a = half(multiply(e, add_positive({kE14, 0}, inv_p)));
        if (cosh_x) write_positive(add_positive(inv_p, sinh_a), *cosh_x);
        if (sinh_x) write_positive(sinh_a, s);
    } else {  // near the end of the range, where the packed steps overflow on their own terms
        BcdReal em1, et, inv_p;
        write_positive(e, em1);
        write_positive(p, et);
        bcd_div_wp(BCD_ONE, et, inv_p);
        bcd_add_wp(BCD_ONE, inv_p, s);
        bcd_mul_wp(em1, s, s);
        bcd_half(s, s);
        if (cosh_x) bcd_add_wp(inv_p, s, *cosh_x);
    }
    if (sinh_x) {
        apply_sign(x, s);
        *sinh_x = s;
    }
    return ERR_INEXACT;
}

ErrorCode bcd_sinh(const BcdReal& x, BcdReal& r) { return bcd_sinh_cosh(x, &r, nullptr); }

ErrorCode bcd_cosh(const BcdReal& x, BcdReal& r) { return bcd_sinh_cosh(x, nullptr, &r); }

ErrorCode bcd_tanh(const BcdReal& x, BcdReal& r) {
    if (bcd::is_inf_kind(x.kind)) {
        r = x.kind == KIND_PLUS_INF ? BCD_ONE : BCD_MINUS_ONE;
        return ERR_NONE;
    }
    if (!bcd::is_finite_kind(x.kind)) {
        r = x;
        return ERR_NONE;
    }
    BcdReal s, c;
    bcd_sinh_cosh(x, &s, &c);
    if (bcd::is_inf_kind(c.kind)) {
        // e^|x| overflowed: tanh is 1 to far beyond 15 digits.
        r = x.kind == KIND_NEGATIVE ? BCD_MINUS_ONE : BCD_ONE;
        return ERR_INEXACT;
    }
    bcd_div_wp(s, c, r);
    return ERR_INEXACT;
}

ErrorCode bcd_asinh(const BcdReal& x, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind)) {
        r = x;
        return ERR_NONE;
    }
    // asinh|x| = ln1p(|x| + x^2 / (1 + sqrt(1 + x^2)))
    const BcdReal a = magnitude(x);
    BcdReal sq, u;
    bcd_mul_wp(a, a, sq);
    bcd_add_wp(BCD_ONE, sq, u);
    bcd_sqrt_wp(u, u);
    bcd_add_wp(BCD_ONE, u, u);
    bcd_div_wp(sq, u, u);
    bcd_add_wp(a, u, u);
    const ErrorCode status = bcd_ln1p(u, u);
    apply_sign(x, u);
    r = u;
    return status;
}

ErrorCode bcd_acosh(const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind) || x.kind == KIND_PLUS_INF) {
        r = x;
        return ERR_NONE;
    }
    if (bcd_less(x, BCD_ONE)) {
        r = BCD_INVALID;
        return ERR_OUT_OF_BOUNDS;
    }
    // acosh x = ln1p((x - 1) + sqrt((x + 1)(x - 1)))
    BcdReal below, above, u;
    bcd_sub_trunc(x, BCD_ONE, below);
    bcd_add_trunc(x, BCD_ONE, above);
    bcd_mul_wp(above, below, u);
    bcd_sqrt_wp(u, u);
    bcd_add_wp(below, u, u);
    return bcd_ln1p(u, r);
}

ErrorCode bcd_atanh(const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind)) {
        r = x;
        return ERR_NONE;
    }
    const BcdReal a = magnitude(x);
    if (bcd::is_inf_kind(a.kind) || bcd_less(BCD_ONE, a)) {
        r = BCD_INVALID;
        return ERR_OUT_OF_BOUNDS;
    }
    if (bcd_equal(a, BCD_ONE)) {
        r = x.kind == KIND_NEGATIVE ? BCD_MINUS_INF : BCD_PLUS_INF;
        return ERR_INF_RESULT;
    }
    // atanh|x| = ln1p(2|x| / (1 - |x|)) / 2
    BcdReal twice, rest, u;
    bcd_double(a, twice);
    bcd_sub_trunc(BCD_ONE, a, rest);
    bcd_div_wp(twice, rest, u);
    bcd_ln1p(u, u);
    const ErrorCode status = bcd_half(u, u);
    apply_sign(x, u);
    r = u;
    return status;
}
