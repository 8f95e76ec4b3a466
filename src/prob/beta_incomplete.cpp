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

// The far side: the complement of the mirrored problem, kept below 1.
BcdReal complement(BcdReal r) {
    if (r < kTenToMinus12) r = kTenToMinus12;
    return BCD_ONE - r;
}

ErrorCode unrounded(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (series_converges(b, x)) return r = beta_power_series(a, b, x), ERR_NONE;
    const bool mirrored = a / (a + b) < x;
    if (mirrored && series_converges(a, y)) return r = complement(beta_power_series(b, a, y)), ERR_NONE;
    // A fraction that does not settle on the side chosen by the mean may
    // on the other: with one parameter below 1 and the other near 1E9, the
    // side of the mean can take thousands of steps where the other takes
    // ten.
    const auto direct = [&] { return beta_continued_fraction(a, b, x, y, r) == ERR_NONE; };
    const auto far = [&] { return beta_continued_fraction(b, a, y, x, r) == ERR_NONE && (r = complement(r), true); };
    if (mirrored ? far() || direct() : direct() || far()) return ERR_NONE;
    return r = BCD_INVALID, ERR_OUT_OF_BOUNDS;
}

}  // namespace

ErrorCode beta_incomplete(const BcdReal& a, const BcdReal& b, const BcdReal& x, BcdReal& r) {
    if (!bcd_is_finite(a) || !bcd_is_finite(b) || !bcd_is_finite(x) || a <= BCD_ZERO || b <= BCD_ZERO || x < BCD_ZERO ||
        x > BCD_ONE)
        return r = BCD_INVALID, ERR_INVALID_INPUT;
    const BcdReal xv = plain_number(x);
    if (bcd_is_zero(xv) || xv == BCD_ONE) return r = xv, ERR_NONE;
    return beta_incomplete_split(plain_number(a), plain_number(b), xv, BCD_ONE - xv, r);
}

namespace prob_detail {

ErrorCode beta_incomplete_split(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y, BcdReal& r) {
    const ErrorCode status = unrounded(a, b, x, y, r);
    return status == ERR_NONE ? bcd_round12(ERR_NONE, r) : status;
}

}  // namespace prob_detail
