// Stepping by one unit in the 12th digit, and clearing negligible values.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

void bcd_next_toward(BcdReal& x, bool up) {
    if (!bcd::is_finite_kind(x.kind)) return;
    const std::int32_t kind = bcd::plain_kind(x.kind);
    if (x.hi == 0) {
        bcd::write(x, up ? KIND_POSITIVE : KIND_NEGATIVE, -BCD_EXP_WORK_MAX, bcd::kOneAtD14);
        return;
    }
    bcd::u64 m = bcd_mantissa(x);
    std::int32_t e = x.exponent;
    if ((kind > 0) == up) {  // away from zero
        m = bcd::add16(m, bcd::kOneAtD3);
        if (m & bcd::kD15) {
            // From the largest rounded exponent (or the largest working
            // one) the step goes to the top of the working range, which
            // rounds to an infinity.
            if (e == BCD_EXP_MAX || e >= BCD_EXP_WORK_MAX) {
                m = bcd::kFifteenNines;
                e = BCD_EXP_WORK_MAX;
            } else {
                m = bcd::kOneAtD14;
                ++e;
            }
        }
    } else {
        m = bcd::sub16(m, bcd::kOneAtD3);
        if ((m >> 56) == 0) {
            // Below the smallest rounded exponent (or the smallest working
            // one) there is only zero.
            if (e == -BCD_EXP_MAX || e <= -BCD_EXP_WORK_MAX) {
                x = BCD_ZERO;
                return;
            }
            m = 0x0999999999999000ull;
            --e;
        }
    }
    bcd::write(x, kind, e, m);
}

void bcd_zero_if_negligible(BcdReal& x, const BcdReal& reference) {
    if (bcd_is_zero(reference) || !bcd::is_finite_kind(x.kind)) return;
    const std::int32_t limit = reference.exponent - 6;
    if (x.exponent < limit || (x.exponent == limit && bcd_mantissa(x) < bcd_mantissa(reference))) x = BCD_ZERO;
}
