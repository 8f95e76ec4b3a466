#pragma once
// The calculator's only number type: a decimal floating-point value with a
// 16-nibble packed-BCD mantissa D15..D0, value = sign * D14.D13...D0 * 10^exp.
// 15 digits while computing, 12 (D14..D3) after rounding; exponents -499..499
// when rounded, -49999..49999 in working precision.
#include <cstdint>

#include "decimal/error_code.h"

enum NumKind : std::int32_t {
    KIND_MINUS_INF = -2,
    KIND_NEGATIVE = -1,
    KIND_INVALID = 0,
    KIND_POSITIVE = 1,
    KIND_PLUS_INF = 2,
    KIND_DATE = 3,
};

struct BcdReal {
    std::int32_t kind;  // a NumKind value
    std::int32_t exponent;  // decimal exponent of D14; an invalid value may carry an ErrorCode here
    std::uint32_t lo;  // D7 (bits 31-28) .. D0 (bits 3-0)
    std::uint32_t hi;  // D15 (bits 31-28) .. D8 (bits 3-0)
};
static_assert(sizeof(BcdReal) == 16);

// Stored form (8 bytes, low word first): kind nibble, D14..D3, 12-bit exponent.
struct PackedReal {
    std::uint32_t lo;
    std::uint32_t hi;
};
static_assert(sizeof(PackedReal) == 8);

constexpr std::int32_t BCD_EXP_MAX = 499;  // largest exponent of a rounded value
constexpr std::int32_t BCD_EXP_WORK_MAX = 49999;  // largest working exponent; also an infinity's

constexpr BcdReal BCD_ZERO{KIND_POSITIVE, 0, 0, 0};
constexpr BcdReal BCD_ONE{KIND_POSITIVE, 0, 0, 0x01000000u};
constexpr BcdReal BCD_MINUS_ONE{KIND_NEGATIVE, 0, 0, 0x01000000u};
constexpr BcdReal BCD_MAX_REAL{KIND_POSITIVE, 499, 0x99999000u, 0x09999999u};
constexpr BcdReal BCD_MIN_REAL{KIND_POSITIVE, -499, 0, 0x01000000u};
constexpr BcdReal BCD_PLUS_INF{KIND_PLUS_INF, 49999, 0x99999999u, 0x09999999u};
constexpr BcdReal BCD_MINUS_INF{KIND_MINUS_INF, 49999, 0x99999999u, 0x09999999u};
constexpr BcdReal BCD_INVALID{KIND_INVALID, 0, 0, 0};

constexpr std::uint64_t bcd_mantissa(const BcdReal& x) { return (static_cast<std::uint64_t>(x.hi) << 32) | x.lo; }
constexpr void bcd_set_mantissa(BcdReal& x, std::uint64_t m) {
    x.lo = static_cast<std::uint32_t>(m);
    x.hi = static_cast<std::uint32_t>(m >> 32);
}

constexpr bool bcd_is_finite(const BcdReal& x) {
    return x.kind == KIND_POSITIVE || x.kind == KIND_NEGATIVE || x.kind == KIND_DATE;
}
// A normalized nonzero mantissa always has a nonzero high word.
constexpr bool bcd_is_zero(const BcdReal& x) { return bcd_is_finite(x) && x.hi == 0; }
constexpr bool bcd_is_negative(const BcdReal& x) { return x.kind == KIND_NEGATIVE || x.kind == KIND_MINUS_INF; }

PackedReal bcd_pack(const BcdReal& x);
BcdReal bcd_unpack(PackedReal p);
// Packs the result of an operation for storage: an error with a non-finite
// value, and any infinity, become an invalid word carrying the code.
PackedReal bcd_pack_result(const BcdReal& x, int status);
