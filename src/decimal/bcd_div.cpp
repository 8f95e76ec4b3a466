// Division. Restoring long division for 15 quotient digits of X / Y
// (X < 10*Y) yields floor(X * 10^14 / Y), the final remainder being nonzero
// exactly when that division has a remainder; one 128-by-64-bit binary
// division gives both.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_finish.h"

namespace {

using bcd::u64;

constexpr u64 kE14 = 100000000000000ull;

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

ErrorCode div_special(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    if (bcd::is_inf_kind(x.kind)) {
        if (bcd::is_inf_kind(y.kind)) {
            r = BCD_INVALID;
            return ERR_INF_DIV_INF;
        }
        const bool negative = (x.kind < 0) != (y.kind < 0);
        r = x;
        r.kind = bcd::inf_kind(negative);
        return ERR_NONE;
    }
    r = BCD_ZERO;  // finite / infinite
    return ERR_NONE;
}

template <bool Round>
inline ErrorCode div_core(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind) || !bcd::is_finite_kind(y.kind)) [[unlikely]]
        return div_special(x, y, r);
    const u64 mx = bcd::load_m(x);
    const u64 my = bcd::load_m(y);
    if ((my >> 32) == 0 || (mx >> 32) == 0) [[unlikely]] {
        if ((my >> 32) != 0) {
            r = BCD_ZERO;
            return ERR_NONE;
        }
        if ((mx >> 32) == 0) {
            r = BCD_INVALID;
            return ERR_ZERO_DIV_ZERO;
        }
        r = x.kind < 0 ? BCD_MINUS_INF : BCD_PLUS_INF;
        return ERR_DIV_ZERO;
    }
    std::int32_t e = x.exponent - y.exponent;
    u64 dividend = bcd::to_bin(mx);
    const u64 divisor = bcd::to_bin(my);
    if (mx < my) {  // packed BCD words order like the numbers they hold
        dividend *= 10;
        --e;
    }
    const unsigned __int128 n = static_cast<unsigned __int128>(dividend) * kE14;
    u64 rem;
    const u64 q = divide_128(static_cast<u64>(n >> 64), static_cast<u64>(n), divisor, rem);
    bcd::Raw v{(x.kind < 0) != (y.kind < 0) ? KIND_NEGATIVE : KIND_POSITIVE, e, bcd::from_bin(q)};
    ErrorCode status = bcd::normalize_raw(rem != 0 ? ERR_INEXACT : ERR_NONE, v);
    if (Round) status = bcd::round12_raw(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_div_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) { return div_core<false>(x, y, r); }

ErrorCode bcd_div(const BcdReal& x, const BcdReal& y, BcdReal& r) { return div_core<true>(x, y, r); }
