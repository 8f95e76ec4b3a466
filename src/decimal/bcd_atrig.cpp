// Arcsine, arccosine and arctangent. Everything goes through atan t for
// 0 < t < 1: rotating (1, t) back by the angles atan(10^-m) until nothing
// is left counts the digits of the angle, and the small leftover angle is
// one division.
#include "decimal/bcd_math.h"
#include "math_trig_table.h"

namespace {

using namespace bcd_math;

enum AtrigFn { kAsin, kAcos, kAtan };

// atan t for a finite t > 0; a t of 1 or more is inverted and flips
// complement (atan t = pi/2 - atan(1/t)).
void atan_kernel(BcdReal t, bool& complement, BcdReal& theta) {
    if (t.exponent >= 0) {
        if (t.exponent == 0 && bcd_mantissa(t) == bcd::kOneAtD14) {
            theta = kQuarterPi;
            return;
        }
        bcd_div_wp(BCD_ONE, t, t);
        complement = !complement;
    }
    if (t.exponent < -7) {  // atan t = t to within t^3/3
        theta = t;
        return;
    }
    const int m0 = -t.exponent;
    u64 x = kOne15, y = mant(t) * 10;  // y = t 10^m0, units in D15
    int q[8] = {};
    for (int m = m0; m <= 7; ++m) {
        while (y >= x) {  // the angle left is at least atan(10^-m)
            const u64 nx = x + shr_digits(y, 2 * m);
            y -= x;
            x = nx;
            ++q[m];
        }
        if (m < 7) y *= 10;
    }
    u64 rem;
    u64 acc = div128(static_cast<u128>(y) * P10[15], x, rem);  // the leftover angle y/x
    for (int m = 7; m >= m0; --m) {
        acc += static_cast<u64>(q[m]) * kAtanTable[m];
        if (m > m0) acc /= 10;
    }
    put(false, acc, -15 - m0, true, theta);
}

// The angles with an exact value, in degrees.
bool exact_angle(const BcdReal& x, AtrigFn fn, int& degrees) {
    if (x.kind == KIND_PLUS_INF || x.kind == KIND_MINUS_INF) {
        degrees = x.kind == KIND_PLUS_INF ? 90 : -90;
        return true;
    }
    if (x.hi == 0) {
        degrees = fn == kAcos ? 90 : 0;
        return true;
    }
    if (x.exponent != 0 || bcd_mantissa(x) != bcd::kOneAtD14) return false;
    const bool neg = x.kind == KIND_NEGATIVE;
    switch (fn) {
        case kAsin: degrees = neg ? -90 : 90; break;
        case kAcos: degrees = neg ? 180 : 0; break;
        case kAtan: degrees = neg ? -45 : 45; break;
    }
    return true;
}

ErrorCode put_exact_angle(int degrees, AngleMode mode, BcdReal& r) {
    const int mag = degrees < 0 ? -degrees : degrees;
    if (mag == 0) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    ErrorCode status = ERR_NONE;
    if (mode == ANGLE_DEGREES) {
        put(false, static_cast<u64>(mag), 0, false, r);
    } else {
        r = mag == 45 ? kQuarterPi : mag == 90 ? kHalfPi : mag == 135 ? kThreeQuarterPi : kPi;
        status = ERR_INEXACT;
    }
    if (degrees < 0) bcd_negate(r, r);
    return status;
}

ErrorCode atrig(const BcdReal& x, AngleMode mode, AtrigFn fn, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind)) {
        r = BcdReal{KIND_INVALID, x.exponent, 0, 0};
        return ERR_NONE;
    }
    // The argument reduction below takes the digits as they stand.
    if (bcd::needs_canonical_copy(x)) [[unlikely]]
        return atrig(bcd::normalized_copy(x), mode, fn, r);
    if (fn != kAtan &&
        (!bcd::is_finite_kind(x.kind) || x.exponent > 0 || (x.exponent == 0 && bcd_mantissa(x) > bcd::kOneAtD14))) {
        r = BCD_INVALID;
        return ERR_ATRIG_RANGE;
    }
    int degrees;
    if (exact_angle(x, fn, degrees)) return put_exact_angle(degrees, mode, r);

    const bool deg = mode == ANGLE_DEGREES;
    BcdReal ax{KIND_POSITIVE, x.exponent, x.lo, x.hi};
    bool complement = fn == kAcos;
    bool negate = x.kind == KIND_NEGATIVE;
    bool supplement = false;
    const bool inexact = !(deg && fn != kAtan && x.exponent == -1 && bcd_mantissa(x) == 0x0500000000000000ull);
    if (fn == kAcos && negate) {  // acos(-y) = pi/2 + asin y
        complement = negate = false;
        supplement = true;
    }
    BcdReal t = ax;
    if (fn != kAtan) {  // t = |x| / sqrt((1 + |x|)(1 - |x|))
        BcdReal a, b;
        bcd_add_trunc(BCD_ONE, ax, a);
        bcd_sub_trunc(BCD_ONE, ax, b);
        bcd_mul_wp(a, b, a);
        bcd_sqrt_wp(a, a);
        bcd_div_wp(ax, a, t);
    }
    BcdReal theta;
    atan_kernel(t, complement, theta);
    if (complement) bcd_sub_trunc(kHalfPi, theta, theta);
    if (supplement) bcd_add_trunc(theta, kHalfPi, theta);
    if (deg) bcd_div_wp(theta, kPiOver180, theta);
    ErrorCode status = ERR_INEXACT;
    if (!inexact) {
        bcd_round_digits(theta, 12, BCD_ROUND_SIGNIFICANT, theta);
        status = ERR_NONE;
    }
    if (negate && theta.hi != 0) bcd_negate(theta, theta);
    r = theta;
    return status;
}

}  // namespace

ErrorCode bcd_asin(const BcdReal& x, AngleMode mode, BcdReal& r) { return atrig(x, mode, kAsin, r); }
ErrorCode bcd_acos(const BcdReal& x, AngleMode mode, BcdReal& r) { return atrig(x, mode, kAcos, r); }
ErrorCode bcd_atan(const BcdReal& x, AngleMode mode, BcdReal& r) { return atrig(x, mode, kAtan, r); }
