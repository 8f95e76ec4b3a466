// Sine, cosine and tangent. The angle is reduced to 0 <= theta <= pi/4 in
// 31 decimals, the kernel finds tan theta or cot theta by pseudo-division of
// theta into multiples of atan(10^-m) and pseudo-multiplication (rotations
// by those angles), and sine and cosine follow as 1 / sqrt(1 + t^2).
#include "decimal/bcd_math.h"
#include "math_binary_ops.h"
#include "math_root.h"
#include "math_trig_table.h"

namespace {

using namespace bcd_math;

enum TrigFn { kSin, kCos, kTan };

// What the reduction leaves to do: the ratio to compute (cot when
// cofunction, else tan) and the signs to apply.
struct TrigFlags {
    bool cofunction;
    bool negate_sin_cos;
    bool negate_tan;
    bool inexact;
};

// x mod 2 pi (or mod 360 in degrees) scaled by 10^31, for x = m 10^(e-14)
// with e >= -1, by restoring division digit by digit from 10^e down.
u128 reduce_full_turn(u64 m, std::int32_t e, bool degrees) {
    if (e < 0) return static_cast<u128>(m) * P10[16];
    if (degrees && e > 30) {
        // An integer m 10^(e-14) with e - 14 >= 3: 10^k = 280 (mod 360).
        return static_cast<u128>((m % 360) * 280 % 360) * kDegrees31(1);
    }
    const u128 turn = degrees ? kDegrees31(360) : kTwoPi31;
    u128 rem = static_cast<u128>(m) * P10[17];
    std::int32_t i = e;
    if (!degrees) {
        // Six digit steps at once give the same remainder; 2 pi 10^31 < 2^106
        // leaves room for the factor 10^6.
        while (rem >= turn) rem -= turn;
        for (; i >= 6; i -= 6) rem = rem * P10[6] % turn;
    }
    for (;; --i) {
        while (rem >= turn) rem -= turn;
        if (i == 0) break;
        rem *= 10;
    }
    return rem;
}

// Reduces |x| to the first octant; returns theta in radians (15 digits).
Digits15 reduce(const BcdReal& x, bool degrees, TrigFn fn, TrigFlags& f) {
    if (x.hi == 0) return {0, 0};
    const bool reducible = degrees ? x.exponent >= 1 : x.exponent >= -1;
    Digits15 angle{mant(x), x.exponent};
    if (reducible) {
        u128 rem = reduce_full_turn(angle.m, x.exponent, degrees);
        const u128 quarter = degrees ? kDegrees31(90) : kHalfPi31;
        const u128 eighth = degrees ? kDegrees31(45) : kQuarterPi31;
        while (rem >= quarter) {
            // sin t = cos(t - q), cos t = -sin(t - q), tan t = -cot(t - q)
            rem -= quarter;
            f.negate_tan = !f.negate_tan;
            if (!f.cofunction) f.negate_sin_cos = !f.negate_sin_cos;
            f.cofunction = !f.cofunction;
        }
        if (rem >= eighth) {
            rem = quarter - rem;
            f.cofunction = !f.cofunction;
        }
        if (degrees && ((fn == kTan && rem == kDegrees31(45)) || (fn != kTan && f.cofunction && rem == kDegrees31(30))))
            f.inexact = false;
        if (rem == 0) return {0, 0};
        angle = first_digits(rem, -31);
    }
    if (degrees) {
        BcdReal a;
        bcd::write(a, KIND_POSITIVE, angle.e, bcd::from_bin(angle.m));
        bcd_mul_wp(a, kPiOver180, a);
        angle = {mant(a), a.exponent};
    }
    return angle;
}

// tan theta (or cot theta when cot) for 10^-8 <= theta <= pi/4.
Digits15 tan_kernel(const Digits15& theta, bool cot) {
    const std::int32_t k = theta.e;
    const int m0 = k >= -1 ? 1 : -k - 1;
    u64 s = k >= -1 ? theta.m * 10 : theta.m;  // theta 10^m0, units in D15
    int q[8] = {};
    for (int m = m0; m <= 7; ++m) {
        q[m] = subtract_repeatedly(s, kAtanTable[m], kAtanReciprocals.v[m]);
        if (m < 7) s *= 10;
    }
    int stop = m0;
    while (stop < 7 && q[stop] == 0) ++stop;
    // Rotate (1, r) by the counted angles; Y is kept scaled by 10^m.
    u64 x = kOne15, y = s;
    for (int m = 7; m >= stop; --m) {
        for (int i = 0; i < q[m]; ++i) {
            const u64 nx = x - shr_digits(y, 2 * m);
            y += x;
            x = nx;
        }
        if (m > stop) y /= 10;
    }
    x -= 1;
    return cot ? ratio(x, -15, y, -15 - stop) : ratio(y, -15 - stop, x, -15);
}

// 1 / sqrt(1 + t^2) for a finite t >= 0, digit for digit as bcd_mul_wp,
// bcd_add_trunc, bcd_sqrt_wp and bcd_div_wp give it, on binary mantissas
// without the round trips through packed digits between the steps.
void inverse_hypot(const Digits15& t, BcdReal& r) {
    // u = t^2: the product's first 15 digits, truncated
    u64 rem;
    u64 mu = div128(static_cast<u128>(t.m) * t.m, kE14, rem);
    std::int64_t eu = 2 * static_cast<std::int64_t>(t.e);
    if (mu >= P10[15]) {
        mu /= 10;
        ++eu;
    }
    if (eu > BCD_EXP_WORK_MAX) {  // 1/sqrt(inf)
        r = BCD_ZERO;
        return;
    }
    // v = 1 + u, the smaller operand cut at the larger one's last digit
    u64 mv;
    std::int64_t ev;
    if (eu < -15) {
        mv = kE14;
        ev = 0;
    } else if (eu > 15) {
        mv = mu;
        ev = eu;
    } else {
        if (eu >= 0) {
            mv = mu + kE14 / P10[eu];
            ev = eu;
        } else {
            mv = kE14 + mu / P10[-eu];
            ev = 0;
        }
        if (mv >= P10[15]) {
            mv /= 10;
            ++ev;
        }
    }
    // s = sqrt(v): bcd_sqrt_wp's digits
    bool half_lost, exact;
    const u64 ms = root_floor(root_radicand(mv, static_cast<std::int32_t>(ev), half_lost), exact);
    const auto es = static_cast<std::int32_t>(ev >> 1);
    // 1 / s: 15 quotient digits, truncated
    const u64 dividend = kE14 < ms ? P10[15] : kE14;
    const std::int32_t e = (kE14 < ms ? -1 : 0) - es;
    const u64 q = div128(static_cast<u128>(dividend) * kE14, ms, rem);
    bcd::write(r, KIND_POSITIVE, e, bcd::from_bin(q));
}

ErrorCode trig(const BcdReal& x, AngleMode mode, TrigFn fn, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    // The kernels below take 15 digits with a leading digit; raw digits are
    // normalized on a copy first.
    if (x.hi != 0 && bcd::needs_normalizing(bcd::load_m(x))) [[unlikely]]
        return trig(bcd::normalized_copy(x), mode, fn, r);
    TrigFlags f{fn == kSin, false, false, x.hi != 0};
    if (x.kind == KIND_NEGATIVE) {
        f.negate_tan = true;
        f.negate_sin_cos = fn == kSin;
    }
    const Digits15 theta = reduce(x, mode == ANGLE_DEGREES, fn, f);
    Digits15 t{0, 0};  // cot theta when cofunction, else tan theta
    if (theta.m == 0) {
        // The pole: tan 90 = +inf, tan -90 = -inf.
        if (f.cofunction && fn == kTan) {
            r = f.negate_tan ? BCD_PLUS_INF : BCD_MINUS_INF;
            return ERR_NONE;
        }
    } else if (theta.e < -8) {
        // cot theta = 1 / theta as bcd_div_wp gives it, tan theta = theta
        t = f.cofunction ? reciprocal(theta) : theta;
    } else {
        t = tan_kernel(theta, f.cofunction);
    }
    BcdReal result;
    if (fn == kTan) {
        bcd::write(result, KIND_POSITIVE, t.m == 0 ? 0 : t.e, bcd::from_bin(t.m));
    } else if (theta.m == 0 && f.cofunction) {
        result = BCD_ZERO;  // 1 / sqrt(1 + cot^2) with an infinite cotangent
    } else {
        inverse_hypot(t, result);  // cos from tan, sin from cot: 1 / sqrt(1 + t^2)
    }
    ErrorCode status = ERR_INEXACT;
    if (!f.inexact) {
        bcd_round_digits(result, 12, BCD_ROUND_SIGNIFICANT, result);
        status = ERR_NONE;
    }
    const bool negate = fn == kTan ? f.negate_tan : f.negate_sin_cos;
    if (negate && result.hi != 0) bcd_negate(result, result);
    r = result;
    return status;
}

}  // namespace

ErrorCode bcd_sin(const BcdReal& x, AngleMode mode, BcdReal& r) { return trig(x, mode, kSin, r); }
ErrorCode bcd_cos(const BcdReal& x, AngleMode mode, BcdReal& r) { return trig(x, mode, kCos, r); }
ErrorCode bcd_tan(const BcdReal& x, AngleMode mode, BcdReal& r) { return trig(x, mode, kTan, r); }
