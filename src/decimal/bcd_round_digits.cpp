// Rounding to a number of decimals or significant digits, half away from
// zero, as the display and RND do.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

void bcd_round_digits(const BcdReal& x, int n, unsigned flags, BcdReal& r) {
    // Invalid values and infinities have no digits to round.
    if (!bcd::is_finite_kind(x.kind)) {
        r = x;
        return;
    }
    std::int32_t kind = x.kind;
    std::int32_t e = x.exponent;
    bcd::u64 m = bcd_mantissa(x);
    for (;;) {
        const std::int64_t kept = (flags & BCD_ROUND_SIGNIFICANT) ? n : static_cast<std::int64_t>(e) + n + 1;
        if (kept > 14) break;
        if (kept < 0) {
            r = BCD_ZERO;
            return;
        }
        const int lost = 15 - static_cast<int>(kept);  // digits D(lost-1)..D0, 1..15 of them
        const bcd::u64 first_lost = (m >> (4 * lost - 4)) & 0xF;
        m &= ~((bcd::u64{1} << (4 * lost)) - 1);
        if (!(flags & BCD_ROUND_TRUNCATE) && first_lost >= 5) m = bcd::add16(m, bcd::u64{1} << (4 * lost));
        if (!(m & bcd::kD15)) break;
        BcdReal carried;
        bcd::finish_normalize(ERR_NONE, kind, m, e, carried);
        kind = carried.kind;
        e = carried.exponent;
        m = bcd_mantissa(carried);
    }
    if (m == 0) r = BCD_ZERO;
    else bcd::write(r, kind, e, m);
}

void bcd_round_digits_or_copy(const BcdReal& x, int n, unsigned flags, BcdReal& r) {
    if (n < 0) r = x;
    else bcd_round_digits(x, n, flags, r);
}
