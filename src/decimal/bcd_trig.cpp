// Sine, cosine and tangent. The angle is reduced to 0 <= theta <= pi/4 in
// 31 decimals, the kernel finds tan theta or cot theta by pseudo-division of
// theta into multiples of atan(10^-m) and pseudo-multiplication (rotations
// by those angles), and sine and cosine follow as 1 / sqrt(1 + t^2).
#include "decimal/bcd_math.h"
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
BcdReal reduce(const BcdReal& x, bool degrees, TrigFn fn, TrigFlags& f) {
    BcdReal angle{KIND_POSITIVE, x.exponent, x.lo, x.hi};
    const bool reducible = degrees ? x.exponent >= 1 : x.exponent >= -1;
    if (x.hi != 0 && reducible) {
        u128 rem = reduce_full_turn(mant(x), x.exponent, degrees);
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
        put(false, rem, -31, false, angle);
    }
    if (degrees) bcd_mul_wp(angle, kPiOver180, angle);
    return angle;
}

// tan theta (or cot theta when cot) for 10^-8 <= theta <= pi/4.
void tan_kernel(const BcdReal& theta, bool cot, BcdReal& t) {
    const std::int32_t k = theta.exponent;
    const int m0 = k >= -1 ? 1 : -k - 1;
    u64 s = k >= -1 ? mant(theta) * 10 : mant(theta);  // theta 10^m0, units in D15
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
    if (cot) div_words(false, x, -15, y, -15 - stop, t);
    else div_words(false, y, -15 - stop, x, -15, t);
}

// 1 / sqrt(1 + t^2) for a finite t > 0, digit for digit as bcd_mul_wp,
// bcd_add_trunc, bcd_sqrt_wp and bcd_div_wp give it, on binary mantissas
// without the round trips through packed digits between the steps.
void inverse_hypot(const BcdReal& t, BcdReal& r) {
    // u = t^2: the product's first 15 digits, truncated
    const u64 mt = mant(t);
    const u128 sq = static_cast<u128>(mt) * mt;
    u64 mu = static_cast<u64>(sq / P10[14]);
    std::int64_t eu = 2 * static_cast<std::int64_t>(t.exponent);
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
    if (eu < -BCD_EXP_WORK_MAX || eu < -15) {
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
    BcdReal v;
    bcd::write(v, KIND_POSITIVE, static_cast<std::int32_t>(ev), bcd::from_bin(mv));
    BcdReal s;
    bcd_sqrt_wp(v, s);
    // 1 / s: 15 quotient digits, truncated
    const u64 ms = mant(s);
    const u64 dividend = kE14 < ms ? P10[15] : kE14;
    const std::int32_t e = (kE14 < ms ? -1 : 0) - s.exponent;
    u64 rem;
    const u64 q = div128(static_cast<u128>(dividend) * kE14, ms, rem);
    bcd::write(r, KIND_POSITIVE, e, bcd::from_bin(q));
}

ErrorCode trig(const BcdReal& x, AngleMode mode, TrigFn fn, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    TrigFlags f{fn == kSin, false, false, x.hi != 0};
    if (x.kind == KIND_NEGATIVE) {
        f.negate_tan = true;
        f.negate_sin_cos = fn == kSin;
    }
    const BcdReal theta = reduce(x, mode == ANGLE_DEGREES, fn, f);
    BcdReal t;  // cot theta when cofunction, else tan theta
    if (theta.hi == 0) {
        if (f.cofunction) {
            if (fn == kTan) {
                // The pole: tan 90 = +inf, tan -90 = -inf.
                r = f.negate_tan ? BCD_PLUS_INF : BCD_MINUS_INF;
                return ERR_NONE;
            }
            t = BCD_PLUS_INF;
        } else {
            t = BCD_ZERO;
        }
    } else if (theta.exponent < -8) {
        if (f.cofunction) bcd_div_wp(BCD_ONE, theta, t);
        else t = theta;
    } else {
        tan_kernel(theta, f.cofunction, t);
    }
    BcdReal result = t;
    if (fn != kTan) {  // cos from tan, sin from cot: 1 / sqrt(1 + t^2)
        if (bcd::is_inf_kind(t.kind)) result = BCD_ZERO;
        else inverse_hypot(t, result);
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
