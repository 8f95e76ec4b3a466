// ln Gamma(x): Stirling's series from 13 up, a rational function for
// ln Gamma(2 + t) below, reached by the same recurrence as Gamma; near the
// pole at 0 the logarithm of the small-argument Gamma.
#include <array>

#include "kernel_constants.h"
#include "prob/gamma.h"
#include "small_gamma.h"
#include "stirling.h"

using namespace prob_detail;

namespace {

// ln Gamma(2 + t) = t L2(t)/L3(t) for 0 <= t < 1, L3 monic.
constexpr std::array kL2 = {
    bcd_literal("-2163.69082764381"), bcd_literal("-87238.7152284351"), bcd_literal("-1104326.81469146"),
    bcd_literal("-6111225.01200521"), bcd_literal("-16255680.6254370"), bcd_literal("-20039374.1810381"),
    bcd_literal("-8875666.78365070"),
};
constexpr std::array kL3 = {
    bcd_literal("-513.948148443537"), bcd_literal("-34035.7084053430"), bcd_literal("-622744.116406621"),
    bcd_literal("-4814940.37941188"), bcd_literal("-17854332.8704507"), bcd_literal("-31386464.0765618"),
    bcd_literal("-20993367.1775789"),
};

static_assert(same_value(PROB_HALF_LN_TWO_PI, bcd_literal("0.918938533204673")));

constexpr BcdReal kThirteen = bcd_literal("13");
constexpr BcdReal kThree = bcd_literal("3");
constexpr BcdReal kOverflowFrom = bcd_literal("1E994");
// Beyond it Stirling's correction is below the last working digit.
constexpr BcdReal kCorrectionUpTo = bcd_literal("1E10");

BcdReal stirling(const BcdReal& x) {
    BcdReal r = (x - kOneHalf) * wp_ln(x) - x + PROB_HALF_LN_TWO_PI;
    if (x <= kCorrectionUpTo) r = r + stirling_series(x);
    return r;
}

BcdReal by_recurrence(const BcdReal& x) {
    BcdReal f = BCD_ONE;
    BcdReal t = x;
    while (t >= kThree) {
        t = t - BCD_ONE;
        f = f * t;
    }
    while (t < kTwo) {
        if (t <= kSmallArgumentLimit) return wp_ln(wp_abs(f / reciprocal_gamma_small(t)));
        f = f / t;
        t = t + BCD_ONE;
    }
    f = wp_abs(f);
    if (t == kTwo) return wp_ln(f);
    t = t - kTwo;
    BcdReal numerator, denominator;
    poly_eval(t, kL2, numerator);
    poly_eval_monic(t, kL3, denominator);
    return t * numerator / denominator + wp_ln(f);
}

}  // namespace

ErrorCode log_gamma(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_INVALID) return r = BCD_INVALID, ERR_NONE;
    if (!(x > BCD_ZERO)) return r = BCD_INVALID, ERR_INVALID_INPUT;
    const BcdReal v = plain_number(x);
    if (v > kOverflowFrom) r = BCD_PLUS_INF;
    else if (v >= kThirteen) r = stirling(v);
    else r = by_recurrence(v);
    return ERR_NONE;
}
