// Square root. The digit-by-digit 5*M subtraction method yields the first
// 15 digits of the root, truncated, and a remainder that is zero exactly when
// the root is exact: floor(sqrt(N)) for the radicand N scaled to 29 or 30
// digits, which math_root.h finds on binary words with the same digits and
// status.
#include "decimal/bcd_math.h"
#include "math_root.h"

using namespace bcd_math;

ErrorCode bcd_sqrt_wp(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_INVALID || x.kind == KIND_PLUS_INF) {
        r = x;
        return ERR_NONE;
    }
    if (x.kind == KIND_NEGATIVE || x.kind == KIND_MINUS_INF) {
        r = BCD_INVALID;
        return ERR_SQRT_NEG;
    }
    if (!bcd::is_finite_kind(x.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    if (x.hi == 0) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    // The root below needs a leading digit in D14; raw digits are
    // normalized on a copy first.
    if (bcd::needs_normalizing(bcd::load_m(x))) [[unlikely]]
        return bcd_sqrt_wp(bcd::normalized_copy(x), r);
    bool half_lost, exact;
    const u64 root = root_floor(root_radicand(mant(x), x.exponent, half_lost), exact);
    bcd::write(r, KIND_POSITIVE, x.exponent >> 1, bcd::from_bin(root));
    return half_lost || !exact ? ERR_INEXACT : ERR_NONE;
}

ErrorCode bcd_sqrt(const BcdReal& x, BcdReal& r) {
    const ErrorCode status = bcd_sqrt_wp(x, r);
    return bcd_round12(status, r);
}
