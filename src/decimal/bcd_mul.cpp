// Multiplication. The digit-serial product (shift the accumulator one digit,
// add the multiple of y for the next digit of x, note any nonzero digit
// shifted out) equals floor(X*Y / 10^14) with a sticky flag for a nonzero
// remainder; it is computed here in binary on base-10^8 limbs, which gives
// the same digits and the same flag.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_finish.h"

namespace {

using bcd::u64;

constexpr u64 kE8 = 100000000;
constexpr u64 kE6 = 1000000;

void mul_special(const BcdReal& x, const BcdReal& y, ErrorCode& status, BcdReal& r) {
    status = ERR_NONE;
    if (bcd::is_invalid_kind(x.kind) || bcd::is_invalid_kind(y.kind)) {
        r = BCD_INVALID;
        return;
    }
    const bool x_inf = bcd::is_inf_kind(x.kind);
    const bool y_inf = bcd::is_inf_kind(y.kind);
    if ((x_inf && bcd_is_zero(y)) || (y_inf && bcd_is_zero(x))) {
        r = BCD_INVALID;
        status = ERR_INF_TIMES_ZERO;
        return;
    }
    const bool negative = (x.kind < 0) != (y.kind < 0);
    r = x_inf ? x : y;
    r.kind = bcd::inf_kind(negative);
}

// floor(X*Y / 10^14) for X, Y < 10^15 given as base-10^8 limbs in the two
// 32-bit lanes of a word; sets sticky when the remainder is nonzero.
inline u64 product_digits(u64 x_lanes, u64 y_lanes, bool& sticky) {
    const u64 x1 = x_lanes >> 32, x0 = x_lanes & 0xFFFFFFFFu;
    const u64 y1 = y_lanes >> 32, y0 = y_lanes & 0xFFFFFFFFu;
    const u64 p00 = x0 * y0;                              // < 10^16
    const u64 mid = x1 * y0 + x0 * y1 + p00 / kE8;        // < 2*10^15 + 10^8
    const u64 l1 = mid % kE8;
    const u64 top = x1 * y1 + mid / kE8;                  // < 10^14 + 2*10^7
    sticky = ((l1 % kE6) | (p00 % kE8)) != 0;
    return top * 100 + l1 / kE6;                          // < 10^16
}

template <bool Round>
inline ErrorCode mul_core(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind) || !bcd::is_finite_kind(y.kind)) [[unlikely]] {
        ErrorCode status;
        mul_special(x, y, status, r);
        return status;
    }
    const u64 mx = bcd::load_m(x);
    const u64 my = bcd::load_m(y);
    if ((mx >> 32) == 0 || (my >> 32) == 0) [[unlikely]] {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    // Only D14..D0 of x take part; y is normalized, so its D15 is 0.
    const unsigned __int128 p = static_cast<unsigned __int128>(bcd::to_bin(mx & ~bcd::kD15)) *
                                bcd::to_bin(my);
    u64 rem;
    // p < 10^30, so its high word is below 10^14 and the quotient fits.
    const u64 a = bcd::divide_128(static_cast<u64>(p >> 64), static_cast<u64>(p), bcd::kE14, rem);
    const bool sticky = rem != 0;
    bcd::Raw v{(x.kind < 0) != (y.kind < 0) ? KIND_NEGATIVE : KIND_POSITIVE,
               x.exponent + y.exponent, bcd::from_bin(a)};
    ErrorCode status = bcd::normalize_raw(sticky ? ERR_INEXACT : ERR_NONE, v);
    if (Round) status = bcd::round12_normalized(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_mul_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) { return mul_core<false>(x, y, r); }

ErrorCode bcd_mul(const BcdReal& x, const BcdReal& y, BcdReal& r) { return mul_core<true>(x, y, r); }
