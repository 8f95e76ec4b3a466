// Comparisons, min and max. A date compares as the positive number it is.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

int sign_of(std::int32_t kind) { return (kind > 0) - (kind < 0); }

bool either_invalid(const BcdReal& x, const BcdReal& y) {
    return bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind);
}

}  // namespace

// Signs are ignored. Zeros are settled first because a zero's exponent says nothing about its
// size. The exponent test relies on normalized mantissas: 9 (exponent 0) is less than 10 (exponent
// 1) without a look at the digits.
bool bcd_mag_less(const BcdReal& x, const BcdReal& y) {
    if (bcd_is_zero(y)) return false;
    if (bcd_is_zero(x)) return true;
    if (x.exponent != y.exponent) return x.exponent < y.exponent;
    return bcd_mantissa(x) < bcd_mantissa(y);
}

bool bcd_mag_less_equal(const BcdReal& x, const BcdReal& y) {
    if (bcd_is_zero(y)) return bcd_is_zero(x);
    if (bcd_is_zero(x)) return true;
    if (x.exponent != y.exponent) return x.exponent < y.exponent;
    return bcd_mantissa(x) <= bcd_mantissa(y);
}

bool bcd_less(const BcdReal& x, const BcdReal& y) {
    if (either_invalid(x, y)) return false;
    // Two equal infinities end here too, so the next test can answer true without comparing the
    // kinds.
    if (x.kind == KIND_PLUS_INF || y.kind == KIND_MINUS_INF) return false;
    if (x.kind == KIND_MINUS_INF || y.kind == KIND_PLUS_INF) return true;
    const bool x_neg = x.kind < 0;
    const bool y_neg = y.kind < 0;
    if (x_neg != y_neg) return x_neg;
    // Of two negative numbers the one with the larger magnitude is less: -3 < -2 because 2 < 3.
    return x_neg ? bcd_mag_less(y, x) : bcd_mag_less(x, y);
}

bool bcd_less_equal(const BcdReal& x, const BcdReal& y) {
    if (either_invalid(x, y)) return false;
    if (x.kind == y.kind && bcd::is_inf_kind(x.kind)) return true;
    const std::int32_t kx = bcd::plain_kind(x.kind);
    const std::int32_t ky = bcd::plain_kind(y.kind);
    // Different kinds are ordered by their numeric values, which must therefore rise from minus
    // infinity through zero to plus infinity.
    if (kx != ky) return kx < ky;
    return kx < 0 ? bcd_mag_less_equal(y, x) : bcd_mag_less_equal(x, y);
}

bool bcd_equal(const BcdReal& x, const BcdReal& y) {
    if (either_invalid(x, y)) return false;
    return bcd::plain_kind(x.kind) == bcd::plain_kind(y.kind) && x.exponent == y.exponent && x.lo == y.lo &&
           x.hi == y.hi;
}

bool bcd_not_equal(const BcdReal& x, const BcdReal& y) {
    // Without this test an invalid operand would count as unequal; as it is, bcd_equal and
    // bcd_not_equal are both false for it.
    if (either_invalid(x, y)) return false;
    return !bcd_equal(x, y);
}

// An invalid value has no sign to share.
bool bcd_same_sign(const BcdReal& x, const BcdReal& y) {
    if (bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind)) return false;
    return sign_of(x.kind) == sign_of(y.kind);
}

ErrorCode bcd_min(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    // Ties and invalid operands make the comparison false and so select y: min(invalid, 5) is 5,
    // but min(5, invalid) is invalid.
    const bool take_x = !bcd::is_invalid_kind(x.kind) && bcd_less(x, y);
    r = take_x ? x : y;
    r.kind = bcd::plain_kind(r.kind);
    return ERR_NONE;
}

ErrorCode bcd_max(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    // The swapped arguments ask whether x is strictly greater; otherwise y is taken, as in
    // bcd_min.
    const bool take_x = !bcd::is_invalid_kind(x.kind) && bcd_less(y, x);
    r = take_x ? x : y;
    r.kind = bcd::plain_kind(r.kind);
    return ERR_NONE;
}
