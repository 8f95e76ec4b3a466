#pragma once
// Private to the elementary functions: the fixed-point words of their
// digit-serial kernels. A kernel word of 16 decimal digits is held as its
// binary value (below 10^16) rather than as packed BCD: shifting a word right
// n digits with the lost digits dropped is then a floor division by 10^n,
// and a decimal addition or subtraction of two words is the binary one, so
// the kernels produce exactly the digits of the decimal procedures they
// follow, at binary speed.
#include <cstddef>
#include <cstdint>

#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace bcd_math {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr u64 P10[20] = {1ull,
                         10ull,
                         100ull,
                         1000ull,
                         10000ull,
                         100000ull,
                         1000000ull,
                         10000000ull,
                         100000000ull,
                         1000000000ull,
                         10000000000ull,
                         100000000000ull,
                         1000000000000ull,
                         10000000000000ull,
                         100000000000000ull,
                         1000000000000000ull,
                         10000000000000000ull,
                         100000000000000000ull,
                         1000000000000000000ull,
                         10000000000000000000ull};

constexpr u64 kOne15 = P10[15];  // 1 in a word whose units digit is D15
constexpr u64 kE14 = P10[14];  // a mantissa 1.00000000000000

struct Pow10Wide {
    u128 v[39];
    constexpr Pow10Wide() : v{} {
        v[0] = 1;
        for (int i = 1; i < 39; ++i) v[i] = v[i - 1] * 10;
    }
};
constexpr Pow10Wide kPow10Wide{};

// 10^n for 0 <= n <= 38.
constexpr u128 p10w(int n) { return kPow10Wide.v[n]; }

// Number of decimal digits of v (1 for 0).
inline int digits(u64 v) {
    const int bits = 64 - __builtin_clzll(v | 1);
    const int t = (bits * 1233) >> 12;
    return t - (v < P10[t]) + 1;
}

inline int digits(u128 v) {
    const u64 high = static_cast<u64>(v >> 64);
    if (high == 0) return digits(static_cast<u64>(v));
    const int bits = 128 - __builtin_clzll(high);
    const int t = (bits * 1233) >> 12;
    return t - (v < p10w(t)) + 1;
}

// Binary value of a finite BcdReal's 15 mantissa digits.
inline u64 mant(const BcdReal& x) { return bcd::to_bin(bcd_mantissa(x)); }

// floor(2^64 / t) for each entry of a table of divisors t > 1.
template <std::size_t N>
struct Reciprocals {
    u64 v[N];
    constexpr explicit Reciprocals(const u64 (&t)[N]) : v{} {
        for (std::size_t i = 0; i < N; ++i) v[i] = t[i] > 1 ? static_cast<u64>((u128{1} << 64) / t[i]) : 0;
    }
};

// Subtracts t from s as often as it goes and returns the count, without a
// loop whose length the branch predictor would have to guess: the
// reciprocal's estimate is at most one short, which one comparison mends.
inline int subtract_repeatedly(u64& s, u64 t, u64 reciprocal) {
    u64 q = static_cast<u64>((static_cast<u128>(s) * reciprocal) >> 64);
    u64 r = s - q * t;
    const bool more = r >= t;
    q += more;
    r -= more ? t : 0;
    s = r;
    return static_cast<int>(q);
}

// Quotient of two 128-bit-wide operands where the quotient fits 64 bits.
inline u64 div128(u128 n, u64 d, u64& rem) {
#if defined(__x86_64__)
    u64 q;
    u64 hi = static_cast<u64>(n >> 64);
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(static_cast<u64>(n)), "d"(hi), "rm"(d) : "cc");
    return q;
#else
    rem = static_cast<u64>(n % d);
    return static_cast<u64>(n / d);
#endif
}

// floor(n / d), and whether the division leaves a remainder, for a
// quotient below 2^62. A divisor wider than 64 bits and the dividend are
// cut to the divisor's top 64 bits, which one division by the hardware
// takes; that estimate is at most one away, and one product mends it.
inline u64 div_wide(u128 n, u128 d, bool& remainder) {
    const u64 high = static_cast<u64>(d >> 64);
    u64 rem;
    if (high == 0) {
        const u64 q = div128(n, static_cast<u64>(d), rem);
        remainder = rem != 0;
        return q;
    }
    const int shift = 64 - __builtin_clzll(high);
    u64 q = div128(n >> shift, static_cast<u64>(d >> shift), rem);
    u128 product = static_cast<u128>(q) * d;
    if (product > n) {
        --q;
        product -= d;
    } else if (n - product >= d) {
        ++q;
        product += d;
    }
    remainder = product != n;
    return q;
}

// Writes sign * m * 10^p (m any length) as a working value: the first 15
// digits of m, the rest cut off and noted in the status; beyond the working
// exponents an infinity or zero.
inline ErrorCode put(bool neg, u128 m, std::int32_t p, bool inexact, BcdReal& r) {
    if (m == 0) {
        r = BCD_ZERO;
        return inexact ? ERR_INEXACT : ERR_NONE;
    }
    const int d = digits(m);
    u64 m15;
    if (d > 15) {
        // The quotient has 15 digits; it fits 64 bits, so one divq does.
        u64 rem = 0;
        if (d - 15 < 20) {
            m15 = div128(m, P10[d - 15], rem);
        } else {
            const u128 scale = p10w(d - 15);
            const u128 q = m / scale;
            rem = q * scale != m;
            m15 = static_cast<u64>(q);
        }
        inexact |= rem != 0;
    } else {
        m15 = static_cast<u64>(m) * P10[15 - d];
    }
    const std::int64_t e = static_cast<std::int64_t>(p) + d - 1;
    if (e > BCD_EXP_WORK_MAX) {
        r = neg ? BCD_MINUS_INF : BCD_PLUS_INF;
    } else if (e < -BCD_EXP_WORK_MAX) {
        r = BCD_ZERO;
    } else {
        bcd::write(r, neg ? KIND_NEGATIVE : KIND_POSITIVE, static_cast<std::int32_t>(e), bcd::from_bin(m15));
    }
    return inexact ? ERR_INEXACT : ERR_NONE;
}

// As put, but the digits beyond the 15th round the 15th half up.
inline ErrorCode put_round(bool neg, u128 m, std::int32_t p, BcdReal& r) {
    const int d = digits(m);
    if (d > 15) m += 5 * p10w(d - 16);
    put(neg, m, p, true, r);
    return ERR_INEXACT;
}

// floor(v / 10^j) for v < 2^54 (every kernel word is below 10^16 < 2^54)
// and 0 <= j <= 19, as one multiplication (bcd::quotient_by; row 0, a
// division by 1, is never read).
struct DigitShiftTable {
    bcd::QuotientByConstant row[20];
    constexpr DigitShiftTable() : row{} {
        for (int j = 1; j < 20; ++j) row[j] = bcd::quotient_by(P10[j]);
    }
};
constexpr DigitShiftTable kDigitShift{};

inline u64 shr_digits(u64 v, int j) { return j == 0 ? v : bcd::quotient(v, kDigitShift.row[j]); }

// (a * 10^pa) / (b * 10^pb) as a working value: 15 digits, truncated, a
// nonzero remainder noted. a, b nonzero and below 10^17.
inline ErrorCode div_words(bool neg, u64 a, std::int32_t pa, u64 b, std::int32_t pb, BcdReal& r) {
    int s = 15 - (digits(a) - digits(b));  // quotient gets 15 or 16 digits
    bool inexact = false;
    if (s < 0) {
        inexact = a % P10[-s] != 0;
        a /= P10[-s];
        pa -= s;
        s = 0;
    }
    const u128 n = static_cast<u128>(a) * p10w(s);
    u64 rem;
    const u64 q = div128(n, b, rem);
    return put(neg, q, pa - pb - s, inexact || rem != 0, r);
}

// v / (1 - v/2) for the small value v * 10^-s: v + v^2 / (2*10^s - v),
// floored, as a word on the same scale as v. This turns a residual r of a
// logarithm or exponential into -ln(1 - r) or e^r - 1 to second order.
inline u128 over_one_minus_half(u64 v, int s, bool& inexact) {
    if (v == 0) return 0;
    if (s >= 33) {  // the correction is below one unit of v
        inexact = true;
        return v;
    }
    const u128 den = 2 * p10w(s) - v;
    bool remainder;
    const u64 c = div_wide(static_cast<u128>(v) * v, den, remainder);
    inexact |= remainder;
    return v + c;
}

}  // namespace bcd_math
