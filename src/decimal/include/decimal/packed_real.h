#pragma once
// Reading and writing the stored word of a PackedReal without unpacking it:
// bits 63..60 the kind nibble, 59..12 the digits D14..D3, 11..0 the exponent
// (two's complement). The kind nibble of a word that bcd_pack wrote is one
// of the PACKED_KIND_* values below.
#include <cstdint>

#include "decimal/bcd_real.h"

constexpr unsigned PACKED_KIND_POSITIVE = 0x0;
constexpr unsigned PACKED_KIND_MINUS_INF = 0x2;
constexpr unsigned PACKED_KIND_INVALID = 0x4;  // the exponent field may carry an ErrorCode
constexpr unsigned PACKED_KIND_PLUS_INF = 0x6;
constexpr unsigned PACKED_KIND_DATE = 0x7;
constexpr unsigned PACKED_KIND_NEGATIVE = 0x9;

constexpr PackedReal PACKED_ZERO{0, 0};
// bcd_pack(BCD_INVALID): an invalid value carrying no error.
constexpr PackedReal PACKED_INVALID{0, PACKED_KIND_INVALID << 28};

constexpr std::uint64_t packed_word(PackedReal p) { return (static_cast<std::uint64_t>(p.hi) << 32) | p.lo; }
constexpr PackedReal packed_from_word(std::uint64_t word) {
    return PackedReal{static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
}
// The word of kind nibble `kind`, twelve BCD digits D14..D3 (D14 in bits
// 47..44 of `digits`) and exponent -2048..2047.
constexpr PackedReal packed_from_parts(unsigned kind, std::uint64_t digits, int exponent) {
    return packed_from_word(static_cast<std::uint64_t>(kind & 0xF) << 60 | (digits & 0xFFFFFFFFFFFFull) << 12 |
                            (static_cast<std::uint64_t>(exponent) & 0xFFF));
}

constexpr unsigned packed_kind_nibble(PackedReal p) { return p.hi >> 28; }
constexpr bool packed_is_invalid(PackedReal p) { return packed_kind_nibble(p) == PACKED_KIND_INVALID; }
constexpr bool packed_is_date(PackedReal p) { return packed_kind_nibble(p) == PACKED_KIND_DATE; }
constexpr bool packed_is_infinity(PackedReal p) {
    return packed_kind_nibble(p) == PACKED_KIND_PLUS_INF || packed_kind_nibble(p) == PACKED_KIND_MINUS_INF;
}
// A positive or negative number, not a date.
constexpr bool packed_is_number(PackedReal p) {
    return packed_kind_nibble(p) == PACKED_KIND_POSITIVE || packed_kind_nibble(p) == PACKED_KIND_NEGATIVE;
}
// A number or a date.
constexpr bool packed_is_finite(PackedReal p) { return packed_is_number(p) || packed_is_date(p); }
// A date read as the positive number its digits spell; any other word as it is.
constexpr PackedReal packed_date_as_number(PackedReal p) {
    if (packed_is_date(p)) p.hi &= 0x0FFFFFFFu;
    return p;
}
// The exponent field, sign-extended.
constexpr int packed_exponent(PackedReal p) {
    const int e = static_cast<int>(p.lo & 0xFFF);
    return e >= 0x800 ? e - 0x1000 : e;
}
// The digits D14..D3, D14 in bits 47..44.
constexpr std::uint64_t packed_digits(PackedReal p) { return (packed_word(p) >> 12) & 0xFFFFFFFFFFFFull; }

// True when p is a word that bcd_pack or bcd_pack_result writes: a number
// or date with decimal digits, a leading digit and an exponent within
// -499..499 (a date's digits spelling a date in either order), the zero
// word, an infinity with decimal digits, or an invalid word without digits
// whose exponent holds an ErrorCode that has a text. A state file's numbers
// are checked with it.
bool packed_is_sound(PackedReal p);

// Whole numbers |n| < 1000 packed without the arithmetic, for constants and
// register defaults.
constexpr PackedReal packed_small_int(int n) {
    const bool negative = n < 0;
    unsigned v = static_cast<unsigned>(negative ? -n : n);
    if (v == 0) return PACKED_ZERO;
    std::uint64_t digits = 0;  // BCD, right-aligned
    int count = 0;
    while (v != 0) {
        digits |= static_cast<std::uint64_t>(v % 10) << (4 * count);
        v /= 10;
        ++count;
    }
    return packed_from_parts(negative ? PACKED_KIND_NEGATIVE : PACKED_KIND_POSITIVE, digits << (48 - 4 * count),
                             count - 1);
}
// The inverse for whole numbers |n| < 1000; any other word gives `fallback`.
constexpr int packed_to_small_int(PackedReal p, int fallback) {
    const unsigned kind = packed_kind_nibble(p);
    if (!packed_is_number(p)) return fallback;
    const std::uint64_t digits = packed_digits(p);
    if (digits == 0) return 0;
    const int exponent = packed_exponent(p);
    if (exponent < 0 || exponent > 2) return fallback;
    const int kept = exponent + 1;  // integer digits
    if ((digits & ((std::uint64_t{1} << (4 * (12 - kept))) - 1)) != 0) return fallback;  // a fraction
    int n = 0;
    for (int i = 0; i < kept; ++i) {
        const unsigned d = static_cast<unsigned>(digits >> (4 * (11 - i))) & 0xF;
        if (d > 9) return fallback;
        n = n * 10 + static_cast<int>(d);
    }
    return kind == PACKED_KIND_NEGATIVE ? -n : n;
}
