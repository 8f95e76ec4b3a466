#pragma once
// Private to the decimal library: routines on one 64-bit word of 16 packed
// BCD digits D15..D0. Every routine assumes each nibble holds 0..9 and keeps
// that true of its result. Decimal carries are done SWAR-style on the whole
// word: adding 6 to every nibble makes a nibble that reaches 10 carry out in
// binary, and the 6 is taken back from the nibbles that did not carry.
#include <cstdint>

namespace bcd {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

constexpr u64 kSixes = 0x6666666666666666ull;
constexpr u64 kNibbleLows = 0x1111111111111110ull;  // bit 0 of nibbles 1..15
constexpr u64 kD15 = 0xF000000000000000ull;
constexpr u64 kGuard = 0xFFFull;  // D2 D1 D0
constexpr u64 kOneAtD14 = 0x0100000000000000ull;  // mantissa 1.00000000000000
constexpr u64 kOneAtD3 = 0x1000ull;
constexpr u64 kE14 = 100000000000000ull;

// Decimal a + b modulo 10^16.
constexpr u64 add16(u64 a, u64 b) {
    const u64 t1 = a + kSixes;  // no nibble of a exceeds 9, so nothing carries here
    const u64 t2 = t1 + b;
    const u64 carried = (t2 ^ t1 ^ b) & kNibbleLows;  // carry into nibble k = carry out of k-1
    const u64 kept_six = ((~carried & kNibbleLows) >> 4) | (static_cast<u64>(t2 >= t1) << 60);
    return t2 - kept_six * 6;
}

// Decimal a + b + c for words with D15 = 0 and c in {0, 1}: the sum fits,
// so no carry can leave D15 and the +6 is never needed there. The carry
// detection reads only bits 4, 8, ..., so c rides along for free.
constexpr u64 add15(u64 a, u64 b, u64 c = 0) {
    const u64 t1 = a + 0x0666666666666666ull;
    const u64 t2 = t1 + b + c;
    const u64 carried = (t2 ^ t1 ^ b) & kNibbleLows;
    return t2 - ((~carried & kNibbleLows) >> 4) * 6;
}

// Decimal a - b - c for a >= b + c, c in {0, 1}.
constexpr u64 sub_le(u64 a, u64 b, u64 c = 0) {
    const u64 t = a - b - c;
    return t - (((t ^ a ^ b) & kNibbleLows) >> 4) * 6;
}

// Decimal a - b modulo 10^16 (a smaller a wraps to the ten's complement).
constexpr u64 sub16(u64 a, u64 b) {
    const u64 t = a - b;
    const u64 borrowed = ((t ^ a ^ b) & kNibbleLows) >> 4 | (static_cast<u64>(a < b) << 60);
    // A nibble that borrowed holds its digit + 16; it must hold digit + 10.
    return t - borrowed * 6;
}

// The word shifted right n digits; a most significant discarded digit of 5
// or more adds 1 to what remains.
constexpr u64 shr_round(u64 w, int n) {
    if (n <= 0) return w;
    if (n >= 16) return n == 16 ? static_cast<u64>((w >> 60) >= 5) : 0;
    const u64 top_lost = (w >> (4 * n - 4)) & 0xF;
    return add16(w >> (4 * n), top_lost >= 5);
}

// For shr_round with 0 <= n <= 15 without branches: whether the most
// significant discarded digit is 5 or more (never for n = 0).
constexpr u64 rounds_up(u64 w, int n) { return (((w << 4) >> (4 * n)) & 0xF) >= 5; }

// The word shifted right n digits; any nonzero discarded digit adds 1.
constexpr u64 shr_sticky(u64 w, int n) {
    if (n <= 0) return w;
    if (n >= 16) return w != 0;
    const u64 lost = w & ((u64{1} << (4 * n)) - 1);
    return add16(w >> (4 * n), lost != 0);
}

// The word shifted right n digits, discarded digits dropped.
constexpr u64 shr_cut(u64 w, int n) {
    if (n <= 0) return w;
    return n >= 16 ? 0 : w >> (4 * n);
}

// Number of zero digits above the leading nonzero digit, D15 included
// (16 for a zero word).
constexpr int leading_zero_digits(u64 w) { return w == 0 ? 16 : __builtin_clzll(w) >> 2; }

// The value of the 16 digits as a binary number below 10^16. Each 16-bit
// field of four digits d3 d2 d1 d0 reads in hexadecimal as
// 4096 d3 + 256 d2 + 16 d1 + d0; taking 6 (d3 d2 d1), 60 (d3 d2) and
// 600 d3 from it, all read off shifted copies of the word, leaves
// 1000 d3 + 100 d2 + 10 d1 + d0 without a borrow between fields. The four
// fields then combine by three independent products.
constexpr u64 to_bin(u64 m) {
    m -= ((m >> 4) & 0x0FFF0FFF0FFF0FFFull) * 6 + ((m >> 8) & 0x00FF00FF00FF00FFull) * 60 +
         ((m >> 12) & 0x000F000F000F000Full) * 600;
    return (m >> 48) * 1000000000000ull + ((m >> 32) & 0xFFFF) * 100000000ull + ((m >> 16) & 0xFFFF) * 10000ull +
           (m & 0xFFFF);
}

// The BCD digits of every number below 10^4, built at compile time
// (20 KB): turning a binary number into BCD is then four look-ups, far
// shorter than a chain of digit-splitting multiplications.
struct Bcd4Table {
    std::uint16_t digits[10000];
};

constexpr Bcd4Table make_bcd4_table() {
    Bcd4Table t{};
    for (int i = 0; i < 10000; ++i)
        t.digits[i] =
            static_cast<std::uint16_t>((i / 1000) << 12 | (i / 100 % 10) << 8 | (i / 10 % 10) << 4 | (i % 10));
    return t;
}

alignas(64) inline constexpr Bcd4Table kBcd4 = make_bcd4_table();

// floor(v / d) for v < 2^54 and d >= 2 as one multiplication: with
// l = ceil(log2 d) and c = ceil(2^(54 + l) / d) (below 2^55), c d exceeds
// 2^(54 + l) by less than 2^l, which keeps floor(v c / 2^(54 + l)) exact
// for every v < 2^54 (Granlund and Montgomery, 1994). The multiplier is
// stored shifted so that only the high word of the product is shifted: a
// plain 64-bit shift, where a shift across the two words costs several
// instructions on the chains that repeat it.
struct QuotientByConstant {
    u64 multiplier;
    int shift;  // applied to the high word of v * multiplier
};
constexpr QuotientByConstant quotient_by(u64 divisor) {
    int l = 0;
    while ((static_cast<unsigned __int128>(1) << l) < divisor) ++l;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(1) << (54 + l);
    const u64 c = static_cast<u64>((scaled + divisor - 1) / divisor);
    // 54 + l >= 64: shift the high word by the rest; else widen c (below
    // 2^(65 - l) then, which fits for l >= 1)
    return 54 + l >= 64 ? QuotientByConstant{c, 54 + l - 64} : QuotientByConstant{c << (10 - l), 0};
}
constexpr u64 quotient(u64 v, QuotientByConstant q) {
    return static_cast<u64>((static_cast<unsigned __int128>(v) * q.multiplier) >> 64) >> q.shift;
}
constexpr QuotientByConstant kBy1e4 = quotient_by(10000ull);
constexpr QuotientByConstant kBy1e8 = quotient_by(100000000ull);
constexpr QuotientByConstant kBy1e12 = quotient_by(1000000000000ull);

// Sixteen BCD digits of v < 10^16: its four 4-digit groups, each found
// from v directly so that none waits for another, through the table. A
// larger v (only from digits that were never valid BCD) gives wrong digits
// but never reads outside the table.
inline u64 from_bin(u64 v) {
    v &= (u64{1} << 54) - 1;  // the quotients below are exact for v < 2^54
    const u64 q1 = quotient(v, kBy1e4), q2 = quotient(v, kBy1e8), q3 = quotient(v, kBy1e12);
    const u64 top = q3 < 10000 ? q3 : 9999;
    return static_cast<u64>(kBcd4.digits[top]) << 48 | static_cast<u64>(kBcd4.digits[q2 - q3 * 10000]) << 32 |
           static_cast<u64>(kBcd4.digits[q1 - q2 * 10000]) << 16 | kBcd4.digits[v - q1 * 10000];
}

// Quotient and remainder of (hi*2^64 + lo) / d; the quotient must fit in
// 64 bits (hi < d).
inline u64 divide_128(u64 hi, u64 lo, u64 d, u64& rem) {
#if defined(__x86_64__)
    u64 q;
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    return q;
#else
    const unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    rem = static_cast<u64>(n % d);
    return static_cast<u64>(n / d);
#endif
}

}  // namespace bcd
