#include "decimal/bcd_convert.h"

void bcd_from_int(std::int32_t n, BcdReal& r) {
    if (n == 0) {
        r = BCD_ZERO;
        return;
    }
    // Callers never pass INT32_MIN, so the magnitude fits; widen anyway so
    // that the negation itself can never overflow.
    std::uint64_t mag =
        n < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(n)) : static_cast<std::uint64_t>(n);
    std::uint64_t m = 0;
    int digits = 0;
    for (; mag != 0; mag /= 10, ++digits) m |= (mag % 10) << (4 * digits);
    // Bring the most significant digit up to D14 (nibble 14).
    m <<= 4 * (15 - digits);
    r.kind = n < 0 ? KIND_NEGATIVE : KIND_POSITIVE;
    r.exponent = digits - 1;
    bcd_set_mantissa(r, m);
}

std::int32_t bcd_to_int(const BcdReal& x) {
    const bool negative = x.kind <= 0;  // negative kinds and an invalid value saturate low
    constexpr std::int32_t kMax = 2147483647;
    constexpr std::int32_t kMin = -kMax - 1;
    if (x.exponent < 0) return 0;
    if (x.exponent > 9) return negative ? kMin : kMax;
    const std::uint64_t m = bcd_mantissa(x);
    // 2.147483647 with D14 at nibble 14: anything larger saturates.
    if (x.exponent == 9 && m > 0x0214748364700000ull) return negative ? kMin : kMax;
    std::int64_t v = 0;
    for (int k = 0; k <= x.exponent; ++k) v = v * 10 + static_cast<std::int64_t>((m >> (4 * (14 - k))) & 0xF);
    return static_cast<std::int32_t>(x.kind == KIND_NEGATIVE || x.kind == KIND_MINUS_INF ? -v : v);
}

std::uint32_t bcd_bin_to_bcd8(std::uint32_t n) {
    if (n > 100000000u) return 0xFFFFFFFFu;
    std::uint32_t w = 0;
    for (int k = 0; k < 8; ++k, n /= 10) w |= (n % 10) << (4 * k);
    return w;
}

std::uint32_t bcd_bcd8_to_bin(std::uint32_t w) {
    std::uint32_t v = 0;
    std::uint32_t scale = 1;
    for (; w != 0; w >>= 4, scale *= 10) v += (w & 0xF) * scale;
    return v;
}
