#pragma once
// Private to the decimal library: the last steps every operation shares —
// classifying kinds, normalizing a raw result and rounding it to 12 digits —
// as inline code, so that an operation and its rounding compile into one body.
#include "decimal/bcd_digits.h"
#include "decimal/bcd_real.h"

namespace bcd {

constexpr bool is_finite_kind(std::int32_t k) {
    return k == KIND_POSITIVE || k == KIND_NEGATIVE || k == KIND_DATE;
}
constexpr bool is_inf_kind(std::int32_t k) { return k == KIND_PLUS_INF || k == KIND_MINUS_INF; }
// Anything that is neither finite nor an infinity counts as invalid, so a
// corrupted kind can never pass for a number.
constexpr bool is_invalid_kind(std::int32_t k) { return !is_finite_kind(k) && !is_inf_kind(k); }
constexpr std::int32_t inf_kind(bool negative) { return negative ? KIND_MINUS_INF : KIND_PLUS_INF; }
constexpr std::int32_t plain_kind(std::int32_t k) { return k == KIND_DATE ? KIND_POSITIVE : k; }

constexpr u64 kFifteenNines = 0x0999999999999999ull;

// An error outranks the inexact flag: once a status says failure, noting
// lost digits must not turn it back into success.
constexpr ErrorCode mark_inexact(ErrorCode status) {
    return status >= ERR_UNDERFLOW ? status : ERR_INEXACT;
}

inline void write(BcdReal& r, std::int32_t kind, std::int32_t e, u64 m) {
    r.kind = kind;
    r.exponent = e;
    r.lo = static_cast<u32>(m);
    r.hi = static_cast<u32>(m >> 32);
}

// Normalizes the raw finite result (kind, m, e) into r. A carry into D15 is
// shifted out (its digit lost marks the status inexact); leading zeros are
// shifted away. Results beyond the working exponent range become an
// infinity (keeping their digits) or zero, wherever the digits left them.
inline ErrorCode finish_normalize(ErrorCode status, std::int32_t kind, u64 m, std::int32_t e,
                                  BcdReal& r) {
    if (m & kD15) {
        if (m & 0xF) status = mark_inexact(status);
        m >>= 4;
        ++e;
    } else {
        if (m == 0) {
            r = BCD_ZERO;
            return status;
        }
        const int z = leading_zero_digits(m) - 1;
        m <<= 4 * z;
        e -= z;
        if (e < -BCD_EXP_WORK_MAX) {
            r = BCD_ZERO;
            return status;
        }
    }
    if (e > BCD_EXP_WORK_MAX) kind = inf_kind(kind < 0);
    write(r, kind, e, m);
    return status;
}

// Rounds the finite value (kind, m, e) to 12 digits into r: half to even,
// where an incoming ERR_INEXACT stands for nonzero digits below the guard
// digits and so turns a tie into a round-up.
inline ErrorCode finish_round12(ErrorCode status, std::int32_t kind, u64 m, std::int32_t e,
                                BcdReal& r) {
    if (m & kD15) {
        m = shr_round(m, 1);
        ++e;
        if (m & kD15) {  // 9999999999999995 rounds to 10^15
            m = kOneAtD14;
            ++e;
        }
    }
    const u64 g = m & kGuard;
    const bool up = g > 0x500 || (g == 0x500 && (status == ERR_INEXACT || (m & kOneAtD3)));
    m &= ~kGuard;
    if (up) {
        m = add16(m, kOneAtD3);
        status = mark_inexact(status);
        if (m & kD15) {
            m = kOneAtD14;
            ++e;
        }
    }
    if (e > BCD_EXP_MAX) {
        r = kind < 0 ? BCD_MINUS_INF : BCD_PLUS_INF;
    } else if (e < -BCD_EXP_MAX) {
        r = BCD_ZERO;
    } else {
        write(r, kind, e, m);
    }
    return status;
}

}  // namespace bcd
