/*
 * Computes the correction term of Stirling's formula and t - ln(1 + t) without losing digits to
 * cancellation. Both switch between a series and the direct formula by the size of the argument.
 */
#include "stirling.h"

#include <array>

#include "kernel_constants.h"
#include "prob/gamma.h"
#include "prob/poly_eval.h"
#include "wp_ops.h"

namespace prob_detail {

namespace {

// Stirling's correction of ln Gamma: L1(1/x^2)/x.
constexpr std::array kL1 = {
    bcd_literal("0.00488502614243227"),   bcd_literal("-0.00188080193811938"), bcd_literal("0.000841272329732250"),
    bcd_literal("-0.000595234585176569"), bcd_literal("0.000793650779585507"), bcd_literal("-0.00277777777775035"),
    bcd_literal("0.0833333333333333"),
};

// log_gamma uses stirling_series from the same 13 up, so below it the remainder rests on a value
// found without this series.
constexpr BcdReal kSeriesFrom = bcd_literal("13");
// Below it t - ln(1 + t) is summed as t^2/2 - t^3/3 + ...; 17 terms at most.
constexpr BcdReal kGapSeriesBelow = bcd_literal("0.1");
constexpr BcdReal kGapSeriesEnd = bcd_literal("1E-16");

}  // namespace

BcdReal stirling_series(const BcdReal& z) {
    BcdReal correction;
    poly_eval(BCD_ONE / (z * z), kL1, correction);
    return correction / z;
}

BcdReal stirling_remainder(const BcdReal& z) {
    if (z >= kSeriesFrom) return stirling_series(z);
    BcdReal lg;
    log_gamma(z, lg);
    return lg - ((z - kOneHalf) * wp_ln(z) - z + PROB_HALF_LN_TWO_PI);
}

BcdReal log1p_gap(const BcdReal& t, const BcdReal& one_plus_t) {
    if (!(wp_abs(t) < kGapSeriesBelow)) return t - wp_ln(one_plus_t);
    // sum over k >= 2 of (-1)^k t^k / k
    BcdReal power = t * t;
    BcdReal sum = wp_half(power);
    for (std::int32_t k = 3;; ++k) {
        // The sign flips on each pass: power is -t^3 at k = 3 and t^4 at k = 4.
        power = -(power * t);
        const BcdReal term = power / wp_int(k);
        sum = sum + term;
        // Negated so that t = 0, where term and sum are both 0, ends the loop at once.
        if (!(wp_abs(term) > wp_abs(sum) * kGapSeriesEnd)) break;
    }
    return sum;
}

}  // namespace prob_detail
