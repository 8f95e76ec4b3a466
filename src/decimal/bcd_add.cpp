// Addition and subtraction in working precision, and their rounded forms.
#include "decimal/bcd_add_special.h"
#include "decimal/bcd_arith.h"

namespace {

using bcd::u64;

// x + y, where y's sign is taken from ykind (y's own kind, or its
// negation); with Round the result also goes through 12-digit rounding.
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
    ErrorCode status = ERR_NONE;
    bcd::Raw v;
    if ((my >> 32) == 0 || (mx >> 32) == 0) [[unlikely]] {
        if ((mx >> 32) != 0) v = bcd::Raw{xkind, ex, mx};
        else if ((my >> 32) != 0) v = bcd::Raw{ykind, ey, my};
        else v = bcd::Raw{KIND_POSITIVE, 0, 0};
    } else {
        // Order the operands by exponent: b is the one with the smaller.
        const bool x_first = ex >= ey;
        const u64 ma = x_first ? mx : my;
        const u64 mb = x_first ? my : mx;
        const std::int32_t ea = x_first ? ex : ey;
        const std::int32_t d = x_first ? ex - ey : ey - ex;
        const std::int32_t kind_a = x_first ? xkind : ykind;
        if ((xkind < 0) == (ykind < 0)) {
            if (d > 15) [[unlikely]] {
                v = bcd::Raw{kind_a, ea, ma};
                status = ERR_INEXACT;
            } else {
                v = bcd::Raw{xkind, ea, bcd::add16(ma, bcd::shr_round(mb, d))};
                status = bcd::normalize_raw(ERR_NONE, v);
            }
        } else if (d == 0) {
            if (mx >= my) v = bcd::Raw{xkind, ex, bcd::sub16(mx, my)};
            else v = bcd::Raw{ykind, ey, bcd::sub16(my, mx)};
            status = bcd::normalize_raw(ERR_NONE, v);
        } else if (d - 1 > 15) [[unlikely]] {
            v = bcd::Raw{kind_a, ea, ma};
            status = ERR_INEXACT;
        } else {
            // The operand with the larger exponent lends one extra digit
            // (D15) to the difference.
            v = bcd::Raw{kind_a, ea - 1, bcd::sub16(ma << 4, bcd::shr_round(mb, d - 1))};
            status = bcd::normalize_raw(ERR_NONE, v);
        }
    }
    if (Round) status = bcd::round12_raw(status, v);
    bcd::write(r, v);
    return status;
}

}  // namespace

ErrorCode bcd_add_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<false>(x, y, y.kind, r);
}

ErrorCode bcd_sub_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<false>(x, y, bcd::negated_kind(y.kind), r);
}

ErrorCode bcd_add(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<true>(x, y, y.kind, r);
}

ErrorCode bcd_sub(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core<true>(x, y, bcd::negated_kind(y.kind), r);
}
