// The exponential and e^x - 1.
#include "decimal/bcd_math.h"
#include "math_exp_kernel.h"

using namespace bcd_math;

// Either output pointer may be null when the caller wants only one result. Special values are
// settled here, so the kernel gets a finite nonzero argument.
ErrorCode bcd_exp_pair(const BcdReal& x, BcdReal* exp_x, BcdReal* expm1_x) {
    if (bcd::is_invalid_kind(x.kind) || x.kind == KIND_PLUS_INF) {
        const BcdReal v = x;
        if (exp_x) *exp_x = v;
        if (expm1_x) *expm1_x = v;
        return ERR_NONE;
    }
    if (x.kind == KIND_MINUS_INF) {
        if (exp_x) *exp_x = BCD_ZERO;
        if (expm1_x) *expm1_x = BCD_MINUS_ONE;
        return ERR_NONE;
    }
    if (x.hi == 0) {
        if (exp_x) *exp_x = BCD_ONE;
        if (expm1_x) *expm1_x = BCD_ZERO;
        return ERR_NONE;
    }
    // The mantissa goes in as a 15-digit whole number, hence 14 off the exponent: 2.5 is
    // 250000000000000 * 10^-14.
    return exp_kernel(x.kind < 0, mant(x), x.exponent - 14, exp_x, expm1_x);
}

ErrorCode bcd_exp(const BcdReal& x, BcdReal& r) { return bcd_exp_pair(x, &r, nullptr); }

ErrorCode bcd_expm1(const BcdReal& x, BcdReal& r) { return bcd_exp_pair(x, nullptr, &r); }
