#pragma once
// What the decimal benchmarks share: a barrier that keeps results alive and
// random 12-digit operands written both as BcdReal and as text for BID64.
#include <cstdint>
#include <cstdio>
#include <random>

#include "decimal/bcd_real.h"

// Keeps a result alive without Google Benchmark's DoNotOptimize, which GCC
// 12 miscompiles for 16-byte values.
template <class T>
inline void keep(const T& v) {
    asm volatile("" : : "m"(v) : "memory");
}

// A 12-digit value with exponent in [lo, hi], negative half the time when
// allow_negative; text receives the same value for bid64_from_string.
inline BcdReal random_bcd12(std::mt19937_64& rng, int lo, int hi, bool allow_negative, char* text) {
    const bool neg = allow_negative && rng() % 2;
    const auto e = static_cast<std::int32_t>(lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)));
    BcdReal v{neg ? KIND_NEGATIVE : KIND_POSITIVE, e, 0, 0};
    std::uint64_t m = 1 + rng() % 9;
    char digits[13];
    digits[0] = static_cast<char>('0' + m);
    for (int i = 1; i < 12; ++i) {
        const std::uint64_t d = rng() % 10;
        m = m << 4 | d;
        digits[i] = static_cast<char>('0' + d);
    }
    digits[12] = 0;
    bcd_set_mantissa(v, m << 12);
    std::snprintf(text, 40, "%s%c.%sE%d", neg ? "-" : "", digits[0], digits + 1, e);
    return v;
}
