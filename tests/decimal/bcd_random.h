#pragma once
// Random operands that reach the corners of the arithmetic: 12- and
// 15-digit mantissas, runs of 0, 5 and 9 (ties and carries), exponents at
// the rounded and working limits, zeros, infinities, invalid values
// carrying codes, dates.
#include <cstdint>
#include <cstdlib>
#include <random>

#include "decimal/bcd_real.h"

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t below(std::uint64_t n) { return rng_() % n; }

    int digit() {
        const std::uint64_t r = below(10);
        if (r < 5) return static_cast<int>(below(10));
        const int skewed[] = {0, 0, 9, 9, 5};
        return skewed[r - 5];
    }

    std::uint64_t mantissa() {
        static const int lengths[] = {1, 2, 3, 6, 11, 12, 12, 12, 13, 14, 15, 15, 15, 15};
        const int n = lengths[below(sizeof lengths / sizeof lengths[0])];
        std::uint64_t m = static_cast<std::uint64_t>(1 + below(9)) << 56;
        for (int i = 1; i < n; ++i) m |= static_cast<std::uint64_t>(digit()) << (4 * (14 - i));
        return m;
    }

    std::int32_t exponent() {
        switch (below(8)) {
            case 0: return static_cast<std::int32_t>(below(99999)) - 49999;
            case 1: return (below(2) ? 499 : -499) - static_cast<std::int32_t>(below(4)) + 1;
            case 2: return (below(2) ? 49999 : -49999) - static_cast<std::int32_t>(below(20)) * (below(2) ? 1 : -1);
            case 3: return static_cast<std::int32_t>(below(1001)) - 500;
            default: return static_cast<std::int32_t>(below(41)) - 20;
        }
    }

    BcdReal finite() {
        BcdReal x{below(2) ? KIND_POSITIVE : KIND_NEGATIVE, exponent(), 0, 0};
        if (x.kind == KIND_POSITIVE && below(10) == 0) x.kind = KIND_DATE;
        x.exponent = std::min(std::max(x.exponent, -BCD_EXP_WORK_MAX), BCD_EXP_WORK_MAX);
        bcd_set_mantissa(x, mantissa());
        return x;
    }

    BcdReal any() {
        const std::uint64_t r = below(100);
        if (r < 5) return BCD_ZERO;
        if (r < 7) return below(2) ? BCD_PLUS_INF : BCD_MINUS_INF;
        if (r < 9) {
            BcdReal x = BCD_INVALID;
            x.exponent = static_cast<std::int32_t>(below(45));
            return x;
        }
        return finite();
    }

    // A second operand related to the first: near its exponent (alignment,
    // cancellation), equal to it, or its negation.
    BcdReal partner(const BcdReal& x) {
        const std::uint64_t r = below(10);
        if (r < 4 || !bcd_is_finite(x) || bcd_is_zero(x)) return any();
        BcdReal y = finite();
        if (r < 8) {
            y.exponent = x.exponent + static_cast<std::int32_t>(below(37)) - 18;
            y.exponent = std::min(std::max(y.exponent, -BCD_EXP_WORK_MAX), BCD_EXP_WORK_MAX);
            if (below(3) == 0) {  // share the leading digits of x
                const int keep = static_cast<int>(below(16));
                const std::uint64_t low = (std::uint64_t{1} << (4 * (15 - keep))) - 1;
                bcd_set_mantissa(y, (bcd_mantissa(x) & ~low) | (bcd_mantissa(y) & low));
            }
            return y;
        }
        y = x;
        if (r == 9) y.kind = x.kind == KIND_NEGATIVE ? KIND_POSITIVE : KIND_NEGATIVE;
        return y;
    }

    // A raw working value as operations hand it to rounding: any digits in
    // D15..D0 (guard digits often exactly 500), exponents near the limits.
    BcdReal raw() {
        BcdReal x = finite();
        std::uint64_t m = 0;
        for (int i = 0; i < 16; ++i) m |= static_cast<std::uint64_t>(digit()) << (4 * i);
        if (below(3)) m &= 0x0FFFFFFFFFFFFFFFull;
        if (below(3) == 0) m = (m & ~0xFFFull) | 0x500;
        bcd_set_mantissa(x, m);
        return x;
    }

private:
    std::mt19937_64 rng_;
};

// A fixed seed keeps every run of the suite reproducible; ZENTRA_SEED explores
// other operands (the long runs by hand use it), and the test prints the seed
// so that a failure can be replayed.
inline std::uint64_t test_seed() {
    if (const char* s = std::getenv("ZENTRA_SEED")) return std::strtoull(s, nullptr, 0);
    return 0x5EED2026C0FFEEull;
}

inline long test_iterations(long fallback) {
    if (const char* s = std::getenv("ZENTRA_ITERATIONS")) return std::strtol(s, nullptr, 0);
    return fallback;
}
