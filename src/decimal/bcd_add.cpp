// Addition and subtraction in working precision, and their rounded forms.
#include "bcd_add_special.h"
#include "decimal/bcd_arith.h"

namespace {

using bcd::u64;

// A result that needs no normalizing: an operand returned as it stands.
template <bool Round>
inline ErrorCode finish_copy(ErrorCode status, bcd::Raw v, BcdReal& r) {
    if (Round) status = bcd::round12_raw(status, v);
    bcd::write(r, v);
    return status;
}

// x + y, where y's sign is taken from ykind (y's own kind, or its
// negation); with Round the result also goes through 12-digit rounding.
// Operands are normalized (D15 = 0), so sums fit in 16 digits.
template <bool Round>
inline ErrorCode add_core(const BcdReal& x, const BcdReal& y, std::int32_t ykind, BcdReal& r) {
    const std::int32_t xkind = x.kind;
    if (!bcd::is_finite_kind(xkind) || !bcd::is_finite_kind(ykind)) [[unlikely]] {
        bcd::add_special(x, y, ykind, r);
        return ERR_NONE;
    }
    const u64 mx = bcd::load_m(x);
    const u64 my = bcd::load_m(y);
    const std::int32_t ex = x.exponent;
    const std::int32_t ey = y.exponent;
    // One test sends zeros and raw operands alike off the common path.
    if (bcd::needs_normalizing(mx) | bcd::needs_normalizing(my)) [[unlikely]] {
        if ((my >> 32) == 0) {
            if ((mx >> 32) == 0) {
                r = BCD_ZERO;
                return ERR_NONE;
            }
            return finish_copy<Round>(ERR_NONE, bcd::Raw{xkind, ex, mx}, r);
        }
        if ((mx >> 32) == 0) return finish_copy<Round>(ERR_NONE, bcd::Raw{ykind, ey, my}, r);
        return add_core<Round>(bcd::normalized_copy(x), bcd::normalized_copy(y), ykind, r);
    }
    // a is the operand with the larger exponent, or with equal exponents
    // the larger mantissa; b the other.
    const bool x_first = ex > ey || (ex == ey && mx >= my);
    const u64 ma = x_first ? mx : my;
    const u64 mb = x_first ? my : mx;
    const std::int32_t ea = x_first ? ex : ey;
    const std::int32_t d = x_first ? ex - ey : ey - ex;
    const std::int32_t kind_a = x_first ? xkind : ykind;
    const bool same_sign = (xkind < 0) == (ykind < 0);
    if (d > 15) [[unlikely]] {
        // b lies entirely below a's digits; a difference still borrows one
        // extra digit, so b touches it at a distance of exactly 16.
        // A sum keeps x's kind even when y's digits are all that is left.
        if (same_sign) return finish_copy<Round>(ERR_INEXACT, bcd::Raw{xkind, ea, ma}, r);
        if (d > 16) return finish_copy<Round>(ERR_INEXACT, bcd::Raw{kind_a, ea, ma}, r);
        bcd::Raw v{kind_a, ea - 1, bcd::sub16(ma << 4, bcd::shr_round(mb, 15))};
        ErrorCode status = bcd::normalize_raw(ERR_NONE, v);
        if (Round) status = bcd::round12_normalized(status, v);
        bcd::write(r, v);
        return status;
    }
    bcd::Raw v;
    if (same_sign) {
        // b aligned to a, rounded half up by its top discarded digit; the
        // result takes x's kind
        v = bcd::Raw{xkind, ea, bcd::add15(ma, mb >> (4 * d), bcd::rounds_up(mb, d))};
    } else {
        // a lends one extra digit (D15); b is aligned one digit less (with
        // equal exponents it moves up beside a)
        const u64 mb_up = mb << 4;
        v = bcd::Raw{kind_a, ea - 1, bcd::sub_le(ma << 4, mb_up >> (4 * d), bcd::rounds_up(mb_up, d))};
    }
    ErrorCode status = bcd::normalize_raw(ERR_NONE, v);
    if (Round) status = bcd::round12_normalized(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_add_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) { return add_core<false>(x, y, y.kind, r); }

ErrorCode bcd_sub_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<false>(x, y, bcd::negated_kind(y.kind), r);
}

ErrorCode bcd_add(const BcdReal& x, const BcdReal& y, BcdReal& r) { return add_core<true>(x, y, y.kind, r); }

ErrorCode bcd_sub(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<true>(x, y, bcd::negated_kind(y.kind), r);
}
