// Addition and subtraction in working precision, and their rounded forms.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_add_special.h"

namespace {

using bcd::u64;

// x + y, where y's sign is taken from ykind (y's own kind, or its negation).
inline ErrorCode add_core(const BcdReal& x, const BcdReal& y, std::int32_t ykind, BcdReal& r) {
    const std::int32_t xkind = x.kind;
    if (!bcd::is_finite_kind(xkind) || !bcd::is_finite_kind(ykind)) {
        bcd::add_special(x, y, ykind, r);
        return ERR_NONE;
    }
    if (y.hi == 0) {
        if (x.hi == 0) r = BCD_ZERO;
        else r = x;
        return ERR_NONE;
    }
    if (x.hi == 0) {
        r = y;
        r.kind = ykind;
        return ERR_NONE;
    }
    const u64 mx = bcd_mantissa(x);
    const u64 my = bcd_mantissa(y);
    const std::int32_t ex = x.exponent;
    const std::int32_t ey = y.exponent;
    if ((xkind < 0) == (ykind < 0)) {
        if (ex == ey) return bcd::finish_normalize(ERR_NONE, xkind, bcd::add16(mx, my), ex, r);
        u64 m;
        std::int32_t e;
        if (ex > ey) {
            if (ex - ey > 15) {
                r = x;
                return ERR_INEXACT;
            }
            m = bcd::add16(mx, bcd::shr_round(my, ex - ey));
            e = ex;
        } else {
            if (ey - ex > 15) {
                r = y;
                r.kind = ykind;
                return ERR_INEXACT;
            }
            m = bcd::add16(my, bcd::shr_round(mx, ey - ex));
            e = ey;
        }
        return bcd::finish_normalize(ERR_NONE, xkind, m, e, r);
    }
    if (ex == ey) {
        if (mx >= my) return bcd::finish_normalize(ERR_NONE, xkind, bcd::sub16(mx, my), ex, r);
        return bcd::finish_normalize(ERR_NONE, ykind, bcd::sub16(my, mx), ey, r);
    }
    // The operand with the larger exponent lends one extra digit (D15) to
    // the difference.
    if (ex > ey) {
        if (ex - ey - 1 > 15) {
            r = x;
            return ERR_INEXACT;
        }
        const u64 m = bcd::sub16(mx << 4, bcd::shr_round(my, ex - ey - 1));
        return bcd::finish_normalize(ERR_NONE, xkind, m, ex - 1, r);
    }
    if (ey - ex - 1 > 15) {
        r = y;
        r.kind = ykind;
        return ERR_INEXACT;
    }
    const u64 m = bcd::sub16(my << 4, bcd::shr_round(mx, ey - ex - 1));
    return bcd::finish_normalize(ERR_NONE, ykind, m, ey - 1, r);
}

inline ErrorCode round_result(ErrorCode status, BcdReal& r) {
    if (!bcd::is_finite_kind(r.kind)) return status;
    return bcd::finish_round12(status, r.kind, bcd_mantissa(r), r.exponent, r);
}

}  // namespace

ErrorCode bcd_add_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core(x, y, y.kind, r);
}

ErrorCode bcd_sub_wp(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_core(x, y, bcd::negated_kind(y.kind), r);
}

ErrorCode bcd_add(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return round_result(add_core(x, y, y.kind, r), r);
}

ErrorCode bcd_sub(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return round_result(add_core(x, y, bcd::negated_kind(y.kind), r), r);
}
