// The inverse of the normal distribution by rational approximations: one
// in the centre in (p - 1/2)^2, and three in the tails in 1/t with
// t = sqrt(-2 ln q), each for its own range of t.
#include <array>

#include "kernel_constants.h"
#include "prob/normal.h"
#include "prob/poly_eval.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

// Central region e^-2 < p < 1 - e^-2, in r = (p - 1/2)^2.
constexpr std::array kC1 = {
    bcd_literal("0.00877967942005507"), bcd_literal("-0.764954496778438"),  bcd_literal("2.97149367671155"),
    bcd_literal("-4.14498003693375"),   bcd_literal("2.76535991300083"),    bcd_literal("-0.957045681779427"),
    bcd_literal("0.165921937509796"),   bcd_literal("-0.0114001396988536"),
};
// The denominators leave out their leading coefficient 1, which poly_eval_monic supplies, so these
// 7 entries make degree 7 like the 8 of kC1.
constexpr std::array kD1 = {
    bcd_literal("-5.30384696460372"),   bcd_literal("9.90887537525672"),  bcd_literal("-9.03131865545938"),
    bcd_literal("4.49611850852321"),    bcd_literal("-1.25001692142482"), bcd_literal("0.182384072500004"),
    bcd_literal("-0.0108863315100642"),
};
// Tails with t < 8, in v = 1/t.
constexpr std::array kC2 = {
    bcd_literal("4.30284975043555"),     bcd_literal("43.6020945183709"),  bcd_literal("94.5461332884476"),
    bcd_literal("93.3673565315187"),     bcd_literal("53.0504647219185"),  bcd_literal("17.7585183628846"),
    bcd_literal("3.64030834013701"),     bcd_literal("0.369135490017122"), bcd_literal("0.0140353027499807"),
    bcd_literal("0.000137714511138096"),
};
constexpr std::array kD2 = {
    bcd_literal("20.0142510917053"),  bcd_literal("70.7989396389149"),   bcd_literal("80.3327726519467"),
    bcd_literal("50.3471512155366"),  bcd_literal("17.7982013734263"),   bcd_literal("3.84555494495470"),
    bcd_literal("0.399362739018124"), bcd_literal("0.0152687068952219"), bcd_literal("0.000149870067628668"),
};
// Tails with 8 <= t < 32.
constexpr std::array kC3 = {
    bcd_literal("3.24452572531291"),     bcd_literal("6.85625648812842"),    bcd_literal("3.76547934042314"),
    bcd_literal("1.24089330173454"),     bcd_literal("0.174028229279137"),   bcd_literal("0.00908283420099311"),
    bcd_literal("0.000161787012182278"), bcd_literal("7.37740564305450E-7"),
};
constexpr std::array kD3 = {
    bcd_literal("6.02150948172751"),    bcd_literal("3.52846385715694"),    bcd_literal("1.28918531565630"),
    bcd_literal("0.187429014261570"),   bcd_literal("0.00986765592089964"), bcd_literal("0.000176045243408426"),
    bcd_literal("8.02828850068854E-7"),
};
// Tails with t >= 32.
constexpr std::array kC4 = {
    bcd_literal("2.02033109130277"),     bcd_literal("2.13302066158741"),      bcd_literal("0.211482221789871"),
    bcd_literal("-0.00650090961524607"), bcd_literal("-0.000727931520073734"), bcd_literal("-0.0000127540467561028"),
    bcd_literal("-6.43396638761334E-8"), bcd_literal("-7.77282838094816E-11"),
};
constexpr std::array kD4 = {
    bcd_literal("2.27821099715345"),      bcd_literal("0.234532183887044"),      bcd_literal("-0.00691670889971996"),
    bcd_literal("-0.000790854208873786"), bcd_literal("-0.0000138765238948022"), bcd_literal("-7.00147686755919E-8"),
    bcd_literal("-8.45849426378768E-11"),
};
// Numerator and denominator must have equal degree; a coefficient lost or added on one side stops
// the build here.
static_assert(kC1.size() == kD1.size() + 1 && kC2.size() == kD2.size() + 1);
static_assert(kC3.size() == kD3.size() + 1 && kC4.size() == kD4.size() + 1);

// The two splits add up to exactly 1, so a p above the upper one gives q = 1 - p below the lower
// one and goes to the tail formulas.
constexpr BcdReal kLowerSplit = bcd_literal("0.135335283236613");  // e^-2
constexpr BcdReal kUpperSplit = bcd_literal("0.864664716763387");  // 1 - e^-2
// In terms of q, t = 8 is q = e^-32, about 1.3E-14, and t = 32 is q = e^-512, about 4E-223. With p
// in 15 digits a nonzero 1 - p is not below 1E-15, so the last range serves small p only.
constexpr BcdReal kTailLimitNear = bcd_literal("8");
constexpr BcdReal kTailLimitFar = bcd_literal("32");

BcdReal rational(const BcdReal& x, std::span<const BcdReal> numerator, std::span<const BcdReal> denominator) {
    BcdReal n, d;
    poly_eval(x, numerator, n);
    poly_eval_monic(x, denominator, d);
    return n / d;
}

// The standard quantile of 0 < p < 1, unrounded.
BcdReal standard_quantile(const BcdReal& p) {
    BcdReal q = p;
    bool lower = true;
    if (q > kUpperSplit) {
        q = BCD_ONE - q;
        lower = false;
    }
    if (q > kLowerSplit) {
        // Only q = p gets here, so u carries the sign of the result and lower is not needed; p =
        // 0.5 gives exactly 0.
        const BcdReal u = q - kOneHalf;
        const BcdReal r = u * u;
        return kSqrtTwoPi * (u + u * r * rational(r, kC1, kD1));
    }
    // q is at most e^-2 here, so t starts at about 2: ln t is positive and 1/t stays at or below
    // about 0.5.
    const BcdReal t = wp_sqrt(-(kTwo * wp_ln(q)));
    // The first estimate, which the rational term then corrects. For p = 0.025, t = 2.716 and base
    // = 2.348; v * correction is about 0.388, so x = 1.960 and the result is -1.960.
    const BcdReal base = t - wp_ln(t) / t;
    const BcdReal v = BCD_ONE / t;
    const BcdReal correction = t < kTailLimitNear  ? rational(v, kC2, kD2)
                               : t < kTailLimitFar ? rational(v, kC3, kD3)
                                                   : rational(v, kC4, kD4);
    const BcdReal x = base - v * correction;
    return lower ? -x : x;
}

}  // namespace

ErrorCode normal_quantile(const BcdReal& mean, const BcdReal& variance, const BcdReal& p, BcdReal& r) {
    // An invalid p passes through as an invalid result without raising an error of its own.
    if (p.kind == KIND_INVALID) return r = BCD_INVALID, ERR_NONE;
    if (p < BCD_ZERO || p > BCD_ONE || !bcd_is_finite(mean) || !bcd_is_finite(variance) || variance < BCD_ZERO)
        return r = BCD_INVALID, ERR_INVALID_INPUT;
    // The ends are settled first because q = 0 would reach ln 0 below. They give infinities
    // whatever the mean and variance, even for variance 0.
    if (bcd_is_zero(p) || p == BCD_ONE) {
        r = BCD_MAX_REAL;
        r.kind = bcd_is_zero(p) ? KIND_MINUS_INF : KIND_PLUS_INF;
        return ERR_NONE;
    }
    // The spread comes in as a variance, hence the root: mean 100, variance 225 and p = 0.975 give
    // 1.960 * 15 + 100 = 129.4. Variance 0 gives the mean.
    r = standard_quantile(plain_number(p)) * wp_sqrt(variance) + mean;
    return bcd_round12(ERR_NONE, r);
}
