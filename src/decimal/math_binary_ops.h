#pragma once
// Private to the elementary functions: working-precision steps on positive
// values held as 15 binary digits between the steps of a formula. Each
// gives the digits of the packed operation named beside it, without the
// conversions to and from packed digits in between. The callers keep the
// exponents well inside the working range, where those operations neither
// overflow nor underflow.
#include "math_fixed.h"

namespace bcd_math {

// m 10^(e - 14), m in [10^14, 10^15) (or 0 for zero).
struct Digits15 {
    u64 m;
    std::int32_t e;
};

inline Digits15 digits_of(const BcdReal& x) { return {mant(x), x.exponent}; }

inline void write_positive(const Digits15& v, BcdReal& r) {
    if (v.m == 0) r = BCD_ZERO;
    else bcd::write(r, KIND_POSITIVE, v.e, bcd::from_bin(v.m));
}

// The first 15 digits of m 10^p (m nonzero), truncated, with the
// exponent of the leading digit (as put writes them).
inline Digits15 first_digits(u128 m, std::int32_t p) {
    const int d = digits(m);
    if (d <= 15) return {static_cast<u64>(m) * P10[15 - d], p + d - 1};
    u64 rem;
    if (d - 15 < 20) return {div128(m, P10[d - 15], rem), p + d - 1};
    return {static_cast<u64>(m / p10w(d - 15)), p + d - 1};
}

// The first 15 digits of (a 10^pa) / (b 10^pb), truncated (bcd_div_wp's
// quotient); a and b nonzero and below 10^17.
inline Digits15 ratio(u64 a, std::int32_t pa, u64 b, std::int32_t pb) {
    int s = 15 - (digits(a) - digits(b));  // the quotient gets 15 or 16 digits
    if (s < 0) {
        a /= P10[-s];
        pa -= s;
        s = 0;
    }
    u64 rem;
    const u64 q = div128(static_cast<u128>(a) * p10w(s), b, rem);
    const bool sixteen = q >= P10[15];
    return {sixteen ? q / 10 : q, pa - pb - s + 14 + sixteen};
}

// 1 / y (bcd_div_wp(BCD_ONE, y)), y nonzero.
inline Digits15 reciprocal(const Digits15& y) { return ratio(1, 0, y.m, y.e - 14); }

// x + y (bcd_add_wp): the operand with the smaller exponent is aligned to
// the other, rounding half up at its top discarded digit; a carry out of
// 15 digits drops the last digit.
inline Digits15 add_positive(const Digits15& x, const Digits15& y) {
    if (x.m == 0) return y;
    if (y.m == 0) return x;
    const bool x_first = x.e > y.e || (x.e == y.e && x.m >= y.m);
    const Digits15& a = x_first ? x : y;
    const Digits15& b = x_first ? y : x;
    const std::int32_t d = a.e - b.e;
    if (d > 15) return a;
    u64 sum = a.m;
    if (d == 0) {
        sum += b.m;
    } else {
        const u64 kept = shr_digits(b.m, d - 1);  // b shifted one digit less
        sum += kept / 10 + (kept % 10 >= 5);
    }
    if (sum >= P10[15]) return {sum / 10, a.e + 1};
    return {sum, a.e};
}

// x + y (bcd_add_trunc): the operand with the smaller exponent is aligned
// to the other with its discarded digits dropped; a carry out of 15
// digits drops the last digit.
inline Digits15 add_truncating(const Digits15& x, const Digits15& y) {
    if (x.m == 0) return y;
    if (y.m == 0) return x;
    const bool x_first = x.e > y.e || (x.e == y.e && x.m >= y.m);
    const Digits15& a = x_first ? x : y;
    const Digits15& b = x_first ? y : x;
    const std::int32_t d = a.e - b.e;
    if (d > 15) return a;
    const u64 sum = a.m + shr_digits(b.m, d);
    if (sum >= P10[15]) return {sum / 10, a.e + 1};
    return {sum, a.e};
}

// x - 1 (bcd_add_wp with -1) for x >= 10: x lends one extra digit, 1 is
// aligned one digit less (rounding half up), and a result that still
// fills 16 digits drops its last.
inline Digits15 minus_one(const Digits15& x) {
    const std::int32_t d = x.e;  // at least 1
    const u64 one = d <= 15 ? P10[15 - d] : 0;  // 10^14 aligned d - 1 digits down
    const u64 diff = x.m * 10 - one;
    if (diff >= P10[15]) return {diff / 10, x.e};
    return {diff, x.e - 1};
}

// x y (bcd_mul_wp): the product's first 15 digits, truncated.
inline Digits15 multiply(const Digits15& x, const Digits15& y) {
    if (x.m == 0 || y.m == 0) return {0, 0};
    u64 rem;
    const u64 p = div128(static_cast<u128>(x.m) * y.m, kE14, rem);
    if (p >= P10[15]) return {p / 10, x.e + y.e + 1};
    return {p, x.e + y.e};
}

// x / 2 (bcd_half): 5 x one digit down; a carry out of 15 digits drops the
// last digit instead.
inline Digits15 half(const Digits15& x) {
    const u64 five = 5 * x.m;
    if (five >= P10[15]) return {five / 10, x.e};
    return {five, x.e - 1};
}

}  // namespace bcd_math
