// Multiplication. The digit-serial product (shift the accumulator one digit,
// add the multiple of y for the next digit of x, note any nonzero digit
// shifted out) equals floor(X*Y / 10^14) with a sticky flag for a nonzero
// remainder; it is computed here in binary, with one 128-by-64-bit
// division, which gives the same digits and the same flag.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

using bcd::u64;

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

template <bool Round>
inline ErrorCode mul_core(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind) || !bcd::is_finite_kind(y.kind)) [[unlikely]] {
        ErrorCode status;
        mul_special(x, y, status, r);
        return status;
    }
    const u64 mx = bcd::load_m(x);
    const u64 my = bcd::load_m(y);
    // One test sends zeros and raw operands alike off the common path.
    if (bcd::needs_normalizing(mx) | bcd::needs_normalizing(my)) [[unlikely]] {
        if ((mx >> 32) == 0 || (my >> 32) == 0) {
            r = BCD_ZERO;
            return ERR_NONE;
        }
        return mul_core<Round>(bcd::normalized_copy(x), bcd::normalized_copy(y), r);
    }
    const unsigned __int128 p = static_cast<unsigned __int128>(bcd::to_bin(mx)) * bcd::to_bin(my);
    u64 rem;
    // p < 10^30, so its high word is below 10^14 and the quotient fits.
    const u64 a = bcd::divide_128(static_cast<u64>(p >> 64), static_cast<u64>(p), bcd::kE14, rem);
    // A product of two normalized mantissas has 15 or 16 digits, so
    // normalizing is at most the one-digit shift of a carry into D15.
    const bool carry = a >= 1000000000000000ull;
    const bool lost = carry && a % 10 != 0;
    bcd::Raw v{(x.kind < 0) != (y.kind < 0) ? KIND_NEGATIVE : KIND_POSITIVE, x.exponent + y.exponent + carry,
               bcd::from_bin(a) >> (4 * carry)};
    bcd::clamp_working_range(v);
    ErrorCode status = (rem != 0 || lost) ? ERR_INEXACT : ERR_NONE;
    if (Round) status = bcd::round12_normalized(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_mul_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) { return mul_core<false>(x, y, r); }

ErrorCode bcd_mul(const BcdReal& x, const BcdReal& y, BcdReal& r) { return mul_core<true>(x, y, r); }
