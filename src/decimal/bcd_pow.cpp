// Powers y^x = e^(x ln|y|) and roots, with the rules for zeros, infinities
// and negative bases.
#include "decimal/bcd_math.h"
#include "math_exp_kernel.h"

namespace {

using namespace bcd_math;

// The integer part of x saturated to 32 bits, as bcd_to_int reads it.
std::int64_t int_part_saturated(const BcdReal& x) {
    const bool neg = x.kind < 0;
    if (x.exponent < 0) return 0;
    // An exponent above 9 means at least 10^10, beyond 32 bits. Ten-digit values reach the test on
    // v below: 2147483648 has exponent 9 and saturates.
    if (x.exponent > 9) return neg ? INT32_MIN : INT32_MAX;
    // For 250 the exponent is 2 and the mantissa 250000000000000, so dividing by 10^12 leaves 250
    // and drops any fraction.
    const std::int64_t v = static_cast<std::int64_t>(mant(x) / P10[14 - x.exponent]);
    if (v > INT32_MAX) return neg ? INT32_MIN : INT32_MAX;
    return neg ? -v : v;
}

bool is_one(const BcdReal& y) {
    return y.kind != KIND_NEGATIVE && bcd::is_finite_kind(y.kind) && y.exponent == 0 &&
           bcd_mantissa(y) == bcd::kOneAtD14;
}

// |y| compared with 1: -1, 0 or +1 (infinities above).
int mag_vs_one(const BcdReal& y) {
    if (bcd::is_inf_kind(y.kind)) return 1;
    // With the leading digit in D14 the exponent alone settles most cases: 0.5 has exponent -1, 20
    // has exponent 1. Only exponent 0 needs the digits.
    if (y.hi == 0 || y.exponent < 0) return -1;
    if (y.exponent > 0) return 1;
    return bcd_mantissa(y) == bcd::kOneAtD14 ? 0 : 1;
}

ErrorCode fail(ErrorCode code, BcdReal& r) {
    r = BCD_INVALID;
    return code;
}

}  // namespace

// Both operands must be finite. r is written only once the operands are no longer needed, so it
// may be the same object as either.
ErrorCode bcd_pow_finite(const BcdReal& y, const BcdReal& x, BcdReal& r) {
    if (x.hi == 0) {  // 0^0 included
        r = BCD_ONE;
        return ERR_NONE;
    }
    if (y.hi == 0) {
        r = x.kind < 0 ? BCD_PLUS_INF : BCD_ZERO;
        return ERR_NONE;
    }
    bool negative = false;
    // A negative base needs an integer exponent, whose parity gives the sign; from here on the
    // work is on |y|.
    if (y.kind == KIND_NEGATIVE) {
        if (!bcd_is_integer(x)) return fail(ERR_NEG_POW_FRAC, r);
        negative = bcd_parity_sign(x) < 0;
    }
    if (bcd_mantissa(y) == bcd::kOneAtD14 && bcd_is_integer(x)) {
        // |y| = 10^k: the result is exactly 10^(k n)
        const std::int64_t p = static_cast<std::int64_t>(y.exponent) * int_part_saturated(x);
        // For y = 100 and x = 3, p is 2 * 3 = 6. The high word 0x01000000 is a digit 1 in D14, so
        // the value is 10^6 with no logarithm taken.
        if (p > BCD_EXP_WORK_MAX) r = negative ? BCD_MINUS_INF : BCD_PLUS_INF;
        else if (p < -BCD_EXP_WORK_MAX) r = BCD_ZERO;
        else r = BcdReal{negative ? KIND_NEGATIVE : KIND_POSITIVE, static_cast<std::int32_t>(p), 0, 0x01000000u};
        return ERR_NONE;
    }
    BcdReal abs_y = y, ln;
    bcd_abs(abs_y);
    bcd_ln(abs_y, ln);
    BcdReal result = BCD_ONE;
    // ln|y| is 0 for |y| = 1 with a fractional x; the result then stays 1.
    if (ln.hi != 0) {
        // x ln|y| keeping all 16 digits of the product for the reduction.
        const u128 full = static_cast<u128>(mant(ln)) * mant(x);
        // Two 15-digit mantissas give 29 or 30 digits, so tm keeps 15 or 16 and the product is tm
        // * 10^tp. With ln|y| = 2.5 and x = 40, tm is 10^15, tp is -13 and lead is 2, the exponent
        // of 100.
        const u64 tm = static_cast<u64>(full / P10[14]);
        const std::int64_t tp = static_cast<std::int64_t>(ln.exponent) + x.exponent - 14;
        const std::int64_t lead = tp + digits(tm) - 1;
        const bool t_negative = (ln.kind < 0) != (x.kind < 0);
        // A product this large decides the result by its sign alone, so the kernel is not run.
        if (lead > BCD_EXP_WORK_MAX) {
            result = t_negative ? BCD_ZERO : BCD_PLUS_INF;
        } else if (lead >= -BCD_EXP_WORK_MAX) {
            // (Below the working range the product is 0 and y^x is 1.)
            exp_kernel(t_negative, tm, static_cast<std::int32_t>(tp), &result, nullptr);
        }
    }
    // The logarithm saw only |y|, so the sign found from the parity is put back here.
    if (negative && result.hi != 0) bcd_negate(result, result);
    r = result;
    return ERR_INEXACT;
}

ErrorCode bcd_pow(const BcdReal& y, const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind)) return fail(ERR_NONE, r);
    if (x.kind == KIND_PLUS_INF) {
        if (bcd_is_zero(y)) r = BCD_ZERO;
        else if (is_one(y)) return fail(ERR_ONE_POW_INF, r);
        else if (mag_vs_one(y) < 0) r = BCD_ZERO;
        else if (y.kind > 0) r = BCD_PLUS_INF;
        else return fail(ERR_NEG_POW_INF, r);  // y <= -1
        return ERR_NONE;
    }
    if (x.kind == KIND_MINUS_INF) {
        // One must be caught before the size tests, or it would fall through to the branch for 0 <
        // y < 1 and give +infinity.
        if (bcd_is_zero(y)) r = BCD_PLUS_INF;
        else if (is_one(y)) return fail(ERR_ONE_POW_INF, r);
        else if (y.kind == KIND_MINUS_INF || (y.kind > 0 && mag_vs_one(y) > 0)) r = BCD_ZERO;
        else if (y.kind > 0) r = BCD_PLUS_INF;  // 0 < y < 1
        else return fail(ERR_NEG_POW_INF, r);
        return ERR_NONE;
    }
    if (bcd::is_inf_kind(y.kind)) {
        if (x.hi == 0) return fail(ERR_INF_POW_ZERO, r);
        if (!bcd_is_integer(x)) return fail(ERR_INF_POW_FRAC, r);
        if (x.kind < 0) r = BCD_ZERO;
        else if (y.kind == KIND_MINUS_INF && bcd_parity_sign(x) < 0) r = BCD_MINUS_INF;
        else r = BCD_PLUS_INF;
        return ERR_NONE;
    }
    return bcd_pow_finite(y, x, r);
}

ErrorCode bcd_root(const BcdReal& y, const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind)) return fail(ERR_NONE, r);
    if (bcd::is_inf_kind(x.kind)) {
        if (bcd_is_zero(y)) r = x.kind == KIND_PLUS_INF ? BCD_ZERO : BCD_PLUS_INF;
        else if (is_one(y)) r = BCD_ONE;
        else return fail(ERR_OUT_OF_BOUNDS, r);
        return ERR_NONE;
    }
    if (bcd::is_inf_kind(y.kind)) {
        if (!is_one(x)) return fail(ERR_OUT_OF_BOUNDS, r);
        r = y;
        return ERR_NONE;
    }
    // 1/x has no finite value here, so |y| decides as for an infinite power: below 1 gives 0,
    // above 1 gives +infinity, and exactly 1 is invalid without an error code.
    if (x.hi == 0) {
        const int mag = mag_vs_one(y);
        if (y.hi == 0 || mag < 0) r = BCD_ZERO;
        else if (mag == 0) return fail(ERR_NONE, r);
        else r = BCD_PLUS_INF;
        return ERR_NONE;
    }
    BcdReal p;
    // The root is taken as a power: for x = 2 and y = 9, p is 0.5 and the result 9^0.5.
    bcd_div_wp(BCD_ONE, x, p);
    if (y.kind == KIND_NEGATIVE && p.kind == KIND_POSITIVE && bcd_is_integer(p) && bcd_parity_sign(p) < 0) {
        BcdReal abs_y = y;
        bcd_abs(abs_y);
        const ErrorCode status = bcd_pow(abs_y, p, r);
        bcd_negate(r, r);
        return status;
    }
    return bcd_pow(y, p, r);
}
