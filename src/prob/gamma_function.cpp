// Gamma(x): Stirling's formula with a polynomial correction in 1/x above 13;
// below it the recurrence Gamma(x + 1) = x Gamma(x) carries x into [2, 3),
// where a rational function holds Gamma(2 + t), or the series of
// 1/Gamma(1 + t) serves arguments near the pole at 0.
#include <array>

#include "kernel_constants.h"
#include "prob/gamma.h"
#include "small_gamma.h"

using namespace prob_detail;

namespace {

// Gamma(2 + t) = G2(t)/G3(t) for 0 <= t < 1.
constexpr std::array kG2 = {
    bcd_literal("0.0000421276048747162"), bcd_literal("0.000454293196060801"),
    bcd_literal("0.00409266682839404"),   bcd_literal("0.0238536324346111"),
    bcd_literal("0.111306281601936"),     bcd_literal("0.362951543664024"),
    bcd_literal("0.837800430157313"),     bcd_literal("1"),
};
constexpr std::array kG3 = {
    bcd_literal("-0.0000139714851747617"), bcd_literal("0.000234658405916065"), bcd_literal("-0.00123779924665315"),
    bcd_literal("-0.000795593368249475"),  bcd_literal("0.0277370656584007"),   bcd_literal("-0.0463388767124453"),
    bcd_literal("-0.224351090567034"),     bcd_literal("0.415016095058847"),    bcd_literal("1"),
};
// Stirling's correction 1 + u S(u), u = 1/x: S = G4 for 13 < x <= 1024 and
// the shorter G5 beyond.
constexpr std::array kG4 = {
    bcd_literal("0.000714739137814361"),  bcd_literal("-0.0000236384880950176"), bcd_literal("-0.000595023755405633"),
    bcd_literal("0.0000698933226062319"), bcd_literal("0.000784033484274475"),   bcd_literal("-0.000229471974787319"),
    bcd_literal("-0.00268132716187630"),  bcd_literal("0.00347222222223008"),    bcd_literal("0.0833333333333333"),
};
constexpr std::array kG5 = {
    bcd_literal("0.0000697281375836586"), bcd_literal("0.000784039221720067"), bcd_literal("-0.000229472093621399"),
    bcd_literal("-0.00268132716049383"),  bcd_literal("0.00347222222222222"),  bcd_literal("0.0833333333333333"),
};

constexpr BcdReal kThirteen = bcd_literal("13");
constexpr BcdReal kThree = bcd_literal("3");
constexpr BcdReal kShortCorrectionFrom = bcd_literal("1024");

BcdReal stirling(const BcdReal& x) {
    const BcdReal u = BCD_ONE / x;
    const BcdReal e = wp_exp((x - kOneHalf) * wp_ln(x) - x);
    BcdReal s;
    if (x <= kShortCorrectionFrom) poly_eval(u, kG4, s);
    else poly_eval(u, kG5, s);
    return kSqrtTwoPi * e * (BCD_ONE + u * s);
}

BcdReal by_recurrence(const BcdReal& x) {
    BcdReal f = BCD_ONE;
    BcdReal t = x;
    while (t >= kThree) {
        t = t - BCD_ONE;
        f = f * t;
    }
    if (t <= kSmallArgumentLimit) return f / reciprocal_gamma_small(t);
    while (t < kTwo) {
        f = f / t;
        t = t + BCD_ONE;
    }
    if (t == kTwo) return f;
    t = t - kTwo;
    BcdReal numerator, denominator;
    poly_eval(t, kG2, numerator);
    poly_eval(t, kG3, denominator);
    return f * numerator / denominator;
}

}  // namespace

ErrorCode gamma_function(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_INVALID) return r = BCD_INVALID, ERR_NONE;
    if (!(x > BCD_ZERO)) return r = BCD_INVALID, ERR_INVALID_INPUT;
    const BcdReal v = plain_number(x);
    if (v > kGammaOverflowLimit) r = BCD_PLUS_INF;
    else if (v > kThirteen) r = stirling(v);
    else r = by_recurrence(v);
    return ERR_NONE;
}
