// Division. Restoring long division for 15 quotient digits of X / Y
// (X < 10*Y) yields floor(X * 10^14 / Y), the final remainder being nonzero
// exactly when that division has a remainder; one 128-by-64-bit binary
// division gives both.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

using bcd::u64;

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
    // One test sends zeros and raw operands alike off the common path.
    if (bcd::needs_normalizing(mx) | bcd::needs_normalizing(my)) [[unlikely]] {
        if ((my >> 32) == 0) {
            if ((mx >> 32) == 0) {
                r = BCD_INVALID;
                return ERR_ZERO_DIV_ZERO;
            }
            r = x.kind < 0 ? BCD_MINUS_INF : BCD_PLUS_INF;
            return ERR_DIV_ZERO;
        }
        if ((mx >> 32) == 0) {
            r = BCD_ZERO;
            return ERR_NONE;
        }
        return div_core<Round>(bcd::normalized_copy(x), bcd::normalized_copy(y), r);
    }
    std::int32_t e = x.exponent - y.exponent;
    u64 dividend = bcd::to_bin(mx);
    const u64 divisor = bcd::to_bin(my);
    if (mx < my) {  // packed BCD words order like the numbers they hold
        dividend *= 10;
        --e;
    }
    const unsigned __int128 n = static_cast<unsigned __int128>(dividend) * bcd::kE14;
    u64 rem;
    const u64 q = bcd::divide_128(static_cast<u64>(n >> 64), static_cast<u64>(n), divisor, rem);
    // The quotient of a dividend below ten divisors has exactly 15 digits:
    // already normalized.
    bcd::Raw v{(x.kind < 0) != (y.kind < 0) ? KIND_NEGATIVE : KIND_POSITIVE, e, bcd::from_bin(q)};
    bcd::clamp_working_range(v);
    ErrorCode status = rem != 0 ? ERR_INEXACT : ERR_NONE;
    if (Round) status = bcd::round12_normalized(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_div_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) { return div_core<false>(x, y, r); }

ErrorCode bcd_div(const BcdReal& x, const BcdReal& y, BcdReal& r) { return div_core<true>(x, y, r); }
