#pragma once
// Private to the decimal library: the last steps every operation shares —
// classifying kinds, normalizing a raw result and rounding it to 12 digits —
// as inline code, so that an operation and its rounding compile into one body.
#include <cstddef>
#include <cstring>

#include "bcd_digits.h"
#include "decimal/bcd_real.h"

namespace bcd {

constexpr bool is_finite_kind(std::int32_t k) { return k == KIND_POSITIVE || k == KIND_NEGATIVE || k == KIND_DATE; }
constexpr bool is_inf_kind(std::int32_t k) { return k == KIND_PLUS_INF || k == KIND_MINUS_INF; }
// Anything that is neither finite nor an infinity counts as invalid, so a
// corrupted kind can never pass for a number.
constexpr bool is_invalid_kind(std::int32_t k) { return !is_finite_kind(k) && !is_inf_kind(k); }
constexpr std::int32_t inf_kind(bool negative) { return negative ? KIND_MINUS_INF : KIND_PLUS_INF; }
constexpr std::int32_t plain_kind(std::int32_t k) { return k == KIND_DATE ? KIND_POSITIVE : k; }

constexpr u64 kFifteenNines = 0x0999999999999999ull;

// An error outranks the inexact flag: once a status says failure, noting
// lost digits must not turn it back into success.
constexpr ErrorCode mark_inexact(ErrorCode status) { return status >= ERR_UNDERFLOW ? status : ERR_INEXACT; }

// The mantissa words as one 64-bit load and store: lo and hi lie side by
// side, low word first, which on a little-endian machine is the u64 M.
inline u64 load_m(const BcdReal& x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    u64 m;
    std::memcpy(&m, reinterpret_cast<const unsigned char*>(&x) + offsetof(BcdReal, lo), 8);
    return m;
#else
    return bcd_mantissa(x);
#endif
}

// mark_inexact(status) when lost is set, without a branch.
constexpr ErrorCode note_lost(ErrorCode status, bool lost) {
    return static_cast<ErrorCode>(status | (lost & (status < ERR_UNDERFLOW)));
}

inline void write(BcdReal& r, std::int32_t kind, std::int32_t e, u64 m) {
    r.kind = kind;
    r.exponent = e;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(reinterpret_cast<unsigned char*>(&r) + offsetof(BcdReal, lo), &m, 8);
#else
    bcd_set_mantissa(r, m);
#endif
}

// A finite result on its way out of an operation, kept in registers.
struct Raw {
    std::int32_t kind;
    std::int32_t e;
    u64 m;
};

inline void write(BcdReal& r, const Raw& v) { write(r, v.kind, v.e, v.m); }

// The working exponent range applied to a value whose digits are already
// normalized: beyond it the value becomes zero or an infinity (keeping its
// digits).
inline void clamp_working_range(Raw& v) {
    if (static_cast<std::uint32_t>(v.e + BCD_EXP_WORK_MAX) > 2u * BCD_EXP_WORK_MAX) [[unlikely]] {
        if (v.e < 0) v = Raw{KIND_POSITIVE, 0, 0};
        else v.kind = inf_kind(v.kind < 0);
    }
}

// Normalizes a raw finite result. A carry into D15 is shifted out (its
// digit lost marks the status inexact); leading zeros are shifted away.
// Results beyond the working exponent range become an infinity (keeping
// their digits) or zero, wherever the digits left them.
inline ErrorCode normalize_raw(ErrorCode status, Raw& v) {
    if (v.m == 0) [[unlikely]] {
        v = Raw{KIND_POSITIVE, 0, 0};
        return status;
    }
    // Whether a carry sits in D15 is data, not a pattern a branch could
    // learn: both cases go through the same arithmetic.
    const u64 carry = (v.m >> 60) != 0;
    const int left = (__builtin_clzll(v.m) >> 2) - 1 + static_cast<int>(carry);  // 0 on a carry
    status = note_lost(status, carry & ((v.m & 0xF) != 0));
    v.m = (v.m >> (4 * carry)) << (4 * left);
    v.e += static_cast<std::int32_t>(carry) - left;
    clamp_working_range(v);
    return status;
}

// Operations take normalized operands (D15 = 0, D14 != 0; checked only for
// words with a nonzero high word). Digits handed in raw are normalized on a
// copy first, rather than fed to word tricks built for normalized ones.
constexpr bool needs_normalizing(u64 m) { return (m >> 56) - 1 >= 9; }

// A nibble above 9: bit 3 set together with bit 2 or bit 1.
constexpr bool has_non_decimal_digit(u64 m) {
    return (m & 0x8888888888888888ull & (((m & 0x4444444444444444ull) << 1) | ((m & 0x2222222222222222ull) << 2))) != 0;
}

// bcd_unpack never hands out digits above 9; a value built otherwise with
// such a digit becomes invalid here, since no normalizing could make it a
// number (and the callers' retry on the copy must end).
inline BcdReal normalized_copy(const BcdReal& x) {
    BcdReal c = x;
    if (is_finite_kind(x.kind)) {
        Raw v{x.kind, x.exponent, load_m(x)};
        if (has_non_decimal_digit(v.m)) return BCD_INVALID;
        normalize_raw(ERR_NONE, v);
        write(c, v);
    }
    return c;
}

// A finite nonzero value not in the form the operations build: digits not
// normalized or above 9, or an exponent beyond the working range. Only a
// value built by hand is; normalized_copy makes it one that is (or zero, an
// infinity or invalid).
inline bool needs_canonical_copy(const BcdReal& x) {
    if (!is_finite_kind(x.kind) || x.hi == 0) return false;
    const u64 m = load_m(x);
    return needs_normalizing(m) || has_non_decimal_digit(m) ||
           static_cast<std::uint32_t>(x.exponent + BCD_EXP_WORK_MAX) > 2u * BCD_EXP_WORK_MAX;
}

// Rounds a value whose D15 is 0 to 12 digits: half to even, where an
// incoming ERR_INEXACT stands for nonzero digits below the guard digits and
// so turns a tie into a round-up. Beyond the rounded exponent range the
// value becomes the full infinity or zero. Leaves anything not finite alone
// (normalizing may just have made an infinity).
inline ErrorCode round12_normalized(ErrorCode status, Raw& v) {
    if (!is_finite_kind(v.kind)) [[unlikely]]
        return status;
    // BCD words order like numbers and no guard word lies between 0x499 and
    // 0x500, so "above 500, or exactly 500 with a tie-breaker" is one test.
    const u64 tie_breaker = (status == ERR_INEXACT) | ((v.m >> 12) & 1);
    const bool up = (v.m & kGuard) + tie_breaker > 0x500;
    // A branch measured faster here than a masked select, even on operands
    // too varied for the predictor to learn.
    const u64 kept = v.m & ~kGuard;
    v.m = up ? add15(kept, kOneAtD3) : kept;
    status = note_lost(status, up);
    if (v.m & kD15) [[unlikely]] {  // 9.99999999999 rounded up
        v.m = kOneAtD14;
        ++v.e;
    }
    if (static_cast<std::uint32_t>(v.e + BCD_EXP_MAX) > 2u * BCD_EXP_MAX) [[unlikely]] {
        if (v.e > 0) v = Raw{v.kind < 0 ? KIND_MINUS_INF : KIND_PLUS_INF, BCD_EXP_WORK_MAX, kFifteenNines};
        else v = Raw{KIND_POSITIVE, 0, 0};
    }
    return status;
}

// round12_normalized for any digits: a digit in D15 is first shifted out,
// rounding half up.
inline ErrorCode round12_raw(ErrorCode status, Raw& v) {
    if (!is_finite_kind(v.kind)) return status;
    if (v.m & kD15) [[unlikely]] {
        v.m = shr_round(v.m, 1);
        ++v.e;
        if (v.m & kD15) {  // 9999999999999995 rounds to 10^15
            v.m = kOneAtD14;
            ++v.e;
        }
    }
    return round12_normalized(status, v);
}

inline ErrorCode finish_normalize(ErrorCode status, std::int32_t kind, u64 m, std::int32_t e, BcdReal& r) {
    Raw v{kind, e, m};
    status = normalize_raw(status, v);
    write(r, v);
    return status;
}

}  // namespace bcd
