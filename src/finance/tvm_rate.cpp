// The TVM building blocks: input validation, the periodic rate, the compound
// factors and the annuity slope.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "finance/tvm.h"
#include "tvm_wp.h"

ErrorCode tvmCheckInputs(const BcdReal& pyr, const BcdReal& cyr, const BcdReal& iyr) {
    if (!tvm_positive_integer(pyr) || !tvm_positive_integer(cyr)) return ERR_INVALID_PCYR;
    const BcdReal minus_hundred = wp_neg(kTvmHundred);
    if (!bcd_is_finite(iyr) || bcd_less_equal(iyr, minus_hundred)) return ERR_INVALID_IPCT;
    return ERR_NONE;
}

ErrorCode tvmPeriodicRate(const BcdReal& iyr, const BcdReal& pyr, const BcdReal& cyr, BcdReal& i) {
    if (bcd_is_zero(iyr)) {
        i = BCD_ZERO;
        return ERR_NONE;
    }
    const BcdReal fraction = wp_pow10(iyr, -2);
    BcdReal r;
    if (bcd_equal(pyr, cyr)) {
        const ErrorCode st = bcd_div_wp(fraction, pyr, r);
        i = r;
        return error_is_failure(st) ? st : ERR_NONE;
    }
    // Compounding C/YR times a year, paying P/YR times: the rate per
    // compounding period grown over C/YR / P/YR of them.
    BcdReal per_compounding, c_over_p;
    bcd_div_wp(fraction, cyr, per_compounding);
    bcd_div_wp(cyr, pyr, c_over_p);
    const ErrorCode st = bcd_ln1p(per_compounding, r);
    if (error_is_failure(st)) {
        i = BCD_INVALID;
        return st;
    }
    bcd_expm1(wp_mul(c_over_p, r), i);
    return ERR_NONE;
}

ErrorCode tvmCompoundFactors(const BcdReal& n, const BcdReal& i, bool negate, BcdReal& f, BcdReal& a) {
    const BcdReal m = negate ? wp_neg(n) : n;
    const BcdReal rate = i;
    if (bcd_is_zero(rate)) {
        f = BCD_ONE;
        a = m;
        return ERR_NONE;
    }
    BcdReal log_growth;
    const ErrorCode st = bcd_ln1p(rate, log_growth);
    if (error_is_failure(st)) {
        f = a = BCD_INVALID;
        return st;
    }
    BcdReal growth, growth_minus_1;
    bcd_exp_pair(wp_mul(m, log_growth), &growth, &growth_minus_1);
    f = growth;
    bcd_div_wp(growth_minus_1, rate, a);
    return bcd_is_finite(growth) ? ERR_NONE : ERR_OVERFLOW;
}

ErrorCode tvmAnnuitySlope(const BcdReal& a, const BcdReal& r, const BcdReal& n, BcdReal& slope) {
    const BcdReal diff = wp_sub(n, a);
    // n - A keeps enough digits unless it lost five or more to cancellation.
    if (!bcd_is_zero(diff) && !bcd_is_zero(r) && diff.exponent >= n.exponent - 5) {
        return bcd_div_wp(diff, r, slope) >= 2 ? ERR_OVERFLOW : ERR_NONE;
    }
    // -(n(n-1)/2) (1 + ((n-2)/3) r (1 + ((n-3)/4) r)): exact to the third term.
    const BcdReal rate = r;
    const BcdReal three{KIND_POSITIVE, 0, 0, 0x03000000u};
    const BcdReal four{KIND_POSITIVE, 0, 0, 0x04000000u};
    BcdReal q3, q2, half;
    bcd_div_wp(wp_sub(n, three), four, q3);
    const BcdReal inner = wp_add(BCD_ONE, wp_mul(q3, rate));
    bcd_div_wp(wp_sub(n, BcdReal{KIND_POSITIVE, 0, 0, 0x02000000u}), three, q2);
    const BcdReal outer = wp_add(BCD_ONE, wp_mul(wp_mul(q2, rate), inner));
    bcd_half(wp_mul(n, wp_sub(n, BCD_ONE)), half);
    slope = wp_neg(wp_mul(half, outer));
    return ERR_NONE;
}
