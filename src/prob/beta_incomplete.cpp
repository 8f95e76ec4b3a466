// I_x(a, b): the power series near 0, otherwise a continued fraction on
// whichever side of the mean a/(a + b) keeps it short, with the symmetry
// I_x(a, b) = 1 - I_(1-x)(b, a) for the far side.
#include "beta_parts.h"
#include "bcd_literal.h"
#include "kernel_constants.h"
#include "prob/incomplete_beta.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

constexpr BcdReal kSeriesXLimit = bcd_literal("0.95");

bool series_converges(const BcdReal& b, const BcdReal& x) { return b * x <= BCD_ONE && x <= kSeriesXLimit; }

BcdReal unrounded(const BcdReal& a, const BcdReal& b, const BcdReal& x) {
    if (series_converges(b, x)) return beta_power_series(a, b, x);
    const BcdReal y = BCD_ONE - x;
    if (!(a / (a + b) < x)) return beta_continued_fraction(a, b, x, y);
    // The far side: the complement of the mirrored problem, kept below 1.
    BcdReal r = series_converges(a, y) ? beta_power_series(b, a, y) : beta_continued_fraction(b, a, y, x);
    if (r < kTenToMinus12) r = kTenToMinus12;
    return BCD_ONE - r;
}

}  // namespace

ErrorCode beta_incomplete(const BcdReal& a, const BcdReal& b, const BcdReal& x, BcdReal& r) {
    if (!bcd_is_finite(a) || !bcd_is_finite(b) || !bcd_is_finite(x) || a <= BCD_ZERO || b <= BCD_ZERO ||
        x < BCD_ZERO || x > BCD_ONE)
        return r = BCD_INVALID, ERR_INVALID_INPUT;
    const BcdReal xv = plain_number(x);
    if (bcd_is_zero(xv) || xv == BCD_ONE) return r = xv, ERR_NONE;
    r = unrounded(plain_number(a), plain_number(b), xv);
    return bcd_round12(ERR_NONE, r);
}
