// Percent change over a number of compounding periods.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "finance/percentages.h"
#include "tvm_wp.h"

namespace {

// The growth factor g = (1 + %Change/100)^periods.
ErrorCode growth_factor(const BcdReal& percent, const BcdReal& periods, BcdReal& g) {
    // The shift by -2 divides by 100, so 10 gives x = 0.1 and base = 1.1.
    const BcdReal x = wp_pow10(percent, -2);
    const BcdReal base = wp_add(BCD_ONE, x);
    if (bcd_equal(periods, BCD_ONE)) {
        g = base;
        return ERR_NONE;
    }
    // Above -100 % the base is positive, so the power is taken as exp(periods ln(1 + x)); ln1p
    // works from x itself and keeps the digits of a small change that 1 + x would round away.
    if (bcd_less(BCD_MINUS_ONE, x)) {
        BcdReal log_growth;
        bcd_ln1p(x, log_growth);
        bcd_exp(wp_mul(periods, log_growth), g);
        return ERR_NONE;
    }
    // The base is zero or negative here, where no real logarithm exists. With -300 % over 2
    // periods the base is -2 and g is 4.
    const ErrorCode st = bcd_pow(base, periods, g);
    return error_is_failure(st) ? st : ERR_NONE;
}

// %Change = 100 ((New/Old)^(1/periods) - 1), the real root for an odd
// number of periods when the sign changes.
ErrorCode change_percent(const PercentChangeValues& v, BcdReal& result) {
    if (bcd_is_zero(v.old_value)) {
        if (bcd_is_zero(v.new_value)) return tvm_store(BCD_ZERO, result);
        return tvm_fail(ERR_INVALID_INPUT, result);
    }
    // Any nonzero Old falling to zero is exactly -100 %; returning now also keeps a zero New out
    // of the divisor and the logarithm below.
    if (bcd_is_zero(v.new_value)) return tvm_store(wp_neg(kTvmHundred), result);
    BcdReal ratio;
    if (bcd_equal(v.periods, BCD_ONE)) {
        wp_div(v.new_value, v.old_value, ratio);
        return tvm_store(wp_pow10(wp_sub(ratio, BCD_ONE), 2), result);
    }
    // The quotient is Old/New, the inverse of the growth, which the negated logarithm below
    // undoes. For 100 to 121 over 2 periods, ln(0.8264) = -0.1906 becomes 0.0953 per period, and
    // expm1 gives 0.1, so 10 %.
    wp_div(v.old_value, v.new_value, ratio);
    const bool sign_changed = ratio.kind == KIND_NEGATIVE;
    if (sign_changed && bcd_parity_sign(v.periods) > 0) return tvm_fail(ERR_INVALID_INPUT, result);
    bcd_abs(ratio);
    BcdReal log_ratio, per_period, root_minus_1;
    bcd_ln(ratio, log_ratio);
    wp_div(wp_neg(log_ratio), v.periods, per_period);
    bcd_expm1(per_period, root_minus_1);
    if (!sign_changed) return tvm_store(wp_pow10(root_minus_1, 2), result);
    // The real root is -g, where root_minus_1 holds g - 1, so the change -g - 1 equals
    // -(root_minus_1 + 2). From 1 to -8 over 3 periods g is 2, which gives -(1 + 2), or -300 %.
    const BcdReal two{KIND_POSITIVE, 0, 0, 0x02000000u};
    return tvm_store(wp_neg(wp_pow10(wp_add(root_minus_1, two), 2)), result);
}

}  // namespace

ErrorCode percentChange(const PercentChangeValues& v, int item, BcdReal& result) {
    if (!bcd_is_finite(v.periods) || !bcd_is_integer(v.periods) || bcd_is_zero(v.periods) ||
        v.periods.kind == KIND_NEGATIVE)
        return tvm_fail(ERR_INVALID_INPUT, result);
    if (item == CHANGE_PERCENT) return change_percent(v, result);
    if (item != CHANGE_OLD && item != CHANGE_NEW) return tvm_fail(ERR_INVALID_INPUT, result);
    const bool solve_new = item == CHANGE_NEW;
    const BcdReal& known = solve_new ? v.old_value : v.new_value;
    // No change leaves Old and New equal whatever the periods, so no power is needed.
    if (bcd_is_zero(v.percent)) return tvm_store(known, result);
    BcdReal g;
    if (const ErrorCode e = growth_factor(v.percent, v.periods, g); e != ERR_NONE) return tvm_fail(e, result);
    if (solve_new) return tvm_store(wp_mul(known, g), result);
    BcdReal q;
    // A change of -100 % makes g zero, so Old cannot be recovered and the division's error is
    // passed on.
    if (const ErrorCode e = wp_div(known, g, q); e != ERR_NONE) return tvm_fail(e, result);
    return tvm_store(q, result);
}
