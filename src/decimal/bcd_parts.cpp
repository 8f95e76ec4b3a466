// Integer and fraction parts, and the integer tests. With exponent e the
// units digit of a finite value sits at D(14-e); digits below it are the
// fraction.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

using bcd::u64;

// Mask of the fraction digits of a value with exponent 0 <= e <= 14.
constexpr u64 fraction_mask(std::int32_t e) { return (u64{1} << (4 * (14 - e))) - 1; }

}  // namespace

ErrorCode bcd_int_part(const BcdReal& x, BcdReal& r) {
    r = x;
    if (!bcd::is_finite_kind(x.kind)) return ERR_NONE;
    r.kind = bcd::plain_kind(x.kind);
    if (x.exponent >= 14) return ERR_NONE;
    if (x.exponent < 0) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    bcd_set_mantissa(r, bcd_mantissa(x) & ~fraction_mask(x.exponent));
    return ERR_NONE;
}

ErrorCode bcd_frac_part(const BcdReal& x, BcdReal& r) {
    if (bcd::is_inf_kind(x.kind) || (bcd::is_finite_kind(x.kind) && x.exponent >= 14)) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    r = x;
    if (!bcd::is_finite_kind(x.kind)) return ERR_NONE;
    r.kind = bcd::plain_kind(x.kind);
    if (x.exponent < 0) return ERR_NONE;
    const u64 m = (bcd_mantissa(x) << (4 * (x.exponent + 1))) & ~bcd::kD15;
    return bcd::finish_normalize(ERR_NONE, r.kind, m, -1, r);
}

ErrorCode bcd_ceil(const BcdReal& x, BcdReal& r) {
    const bool positive = x.kind == KIND_POSITIVE || x.kind == KIND_DATE;
    BcdReal whole;
    bcd_int_part(x, whole);
    const bool had_fraction = whole.exponent != x.exponent || whole.lo != x.lo || whole.hi != x.hi;
    if (positive && had_fraction) return bcd_add_wp(whole, BCD_ONE, r);
    r = whole;
    return ERR_NONE;
}

bool bcd_is_integer(const BcdReal& x) {
    if (bcd::is_inf_kind(x.kind)) return true;
    if (!bcd::is_finite_kind(x.kind)) return false;
    if (x.exponent > 14) return true;
    if (x.exponent < 0) return false;
    return (bcd_mantissa(x) & fraction_mask(x.exponent)) == 0;
}

int bcd_parity_sign(const BcdReal& x) {
    if (!bcd::is_finite_kind(x.kind)) return 0;
    if (x.exponent < 0 || x.exponent > 14) return 1;
    const u64 units = bcd_mantissa(x) >> (4 * (14 - x.exponent));
    return (units & 1) ? -1 : 1;
}
