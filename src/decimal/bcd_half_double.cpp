// Halving (as five times the mantissa, one digit lower) and doubling.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

// Invalid values lose any code they carried; infinities and zero pass.
bool pass_through(const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind)) {
        r = BCD_INVALID;
        return true;
    }
    if (!bcd::is_finite_kind(x.kind) || x.hi == 0) {
        r = x;
        return true;
    }
    return false;
}

}  // namespace

ErrorCode bcd_half(const BcdReal& x, BcdReal& r) {
    if (pass_through(x, r)) return ERR_NONE;
    const bcd::u64 m = bcd_mantissa(x);
    const bcd::u64 m4 = bcd::add16(bcd::add16(m, m), bcd::add16(m, m));
    bcd::u64 m5 = bcd::add16(m4, m);
    std::int32_t e = x.exponent;
    ErrorCode status = ERR_NONE;
    // A leading digit of 2 or more carries into D15: 3 gives 15, shifted back to 1.5 with the
    // exponent kept. A leading 1 gives 5 to 9 in D14, already normalized one exponent lower.
    if (m5 & bcd::kD15) {
        // Five times an odd last digit ends in 5, which the shift drops unrounded.
        if (m5 & 0xF) status = ERR_INEXACT;
        m5 >>= 4;
    } else if (--e < -BCD_EXP_WORK_MAX) {
        r = BCD_ZERO;
        return status;
    }
    bcd::write(r, bcd::plain_kind(x.kind), e, m5);
    return status;
}

ErrorCode bcd_double(const BcdReal& x, BcdReal& r) {
    if (pass_through(x, r)) return ERR_NONE;
    bcd::u64 m = bcd_mantissa(x);
    m = bcd::add16(m, m);
    std::int32_t e = x.exponent;
    std::int32_t kind = bcd::plain_kind(x.kind);
    ErrorCode status = ERR_NONE;
    // Doubling carries at most a 1 into D15, so one shift is enough: 7 becomes 14, then 1.4 with
    // exponent 1.
    if (m & bcd::kD15) {
        if (m & 0xF) status = ERR_INEXACT;
        m >>= 4;
        if (++e > BCD_EXP_WORK_MAX) kind = bcd::inf_kind(kind < 0);
    }
    bcd::write(r, kind, e, m);
    return status;
}
