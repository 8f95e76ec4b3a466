// Addition and subtraction whose alignment never rounds up, so that the
// result's magnitude never exceeds the exact one.
#include "bcd_add_special.h"
#include "decimal/bcd_arith.h"

namespace {

using bcd::u64;

struct Operand {
    std::int32_t kind;
    std::int32_t e;
    u64 m;
};

// As finish_normalize, but an overflow yields the full-size infinity.
ErrorCode finish_trunc(ErrorCode status, std::int32_t kind, u64 m, std::int32_t e, BcdReal& r) {
    const ErrorCode s = bcd::finish_normalize(status, kind, m, e, r);
    if (bcd::is_inf_kind(r.kind)) r = kind < 0 ? BCD_MINUS_INF : BCD_PLUS_INF;
    return s;
}

ErrorCode add_trunc_core(const BcdReal& x, const BcdReal& y, std::int32_t ykind, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind) || !bcd::is_finite_kind(ykind)) {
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
        // The kind comes from ykind, not from y, so that 0 - y gives -y.
        r.kind = ykind;
        return ERR_NONE;
    }
    // Both operands are copied before r is written, so r may be the same object as x or y.
    const Operand a{x.kind, x.exponent, bcd_mantissa(x)};
    const Operand b{ykind, y.exponent, bcd_mantissa(y)};
    const bool a_larger = a.e > b.e || (a.e == b.e && a.m >= b.m);
    Operand big = a_larger ? a : b;
    const Operand& small = a_larger ? b : a;
    const Operand original = big;
    int shift = big.e - small.e;
    if ((big.kind < 0) == (small.kind < 0)) {
        if (shift > 15) {
            bcd::write(r, original.kind, original.e, original.m);
            return ERR_INEXACT;
        }
        // Digits of small that fall below D0 are cut, so the alignment can only lower the sum's
        // magnitude.
        return finish_trunc(ERR_NONE, big.kind, bcd::add16(big.m, bcd::shr_cut(small.m, shift)), big.e, r);
    }
    if (shift > 0) {
        // Moving big up into D15 gains one digit for the difference; exponent and shift drop by
        // one to keep its value and the alignment.
        big.m <<= 4;
        --big.e;
        --shift;
    }
    if (shift > 15) {
        bcd::write(r, original.kind, original.e, original.m);
        return ERR_INEXACT;
    }
    // Any nonzero digit lost from small takes off one whole unit, which keeps the difference below
    // the exact one: for 1 - 3e-16 the shift is 15 here, small becomes 1, and the result is
    // 0.999999999999999 where the exact value is 0.9999999999999997.
    return finish_trunc(ERR_NONE, big.kind, bcd::sub16(big.m, bcd::shr_sticky(small.m, shift)), big.e, r);
}

}  // namespace

ErrorCode bcd_add_trunc(const BcdReal& x, const BcdReal& y, BcdReal& r) { return add_trunc_core(x, y, y.kind, r); }

ErrorCode bcd_sub_trunc(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return add_trunc_core(x, y, bcd::negated_kind(y.kind), r);
}
