#pragma once
// Constants shared by the distribution kernels, with the digits they are
// computed with.
#include "bcd_literal.h"

namespace prob_detail {

constexpr BcdReal kSqrtTwoPi = bcd_literal("2.50662827463100");
constexpr BcdReal kInvSqrtTwoPi = bcd_literal("0.398942280401432");

// Above it Gamma(x) is beyond every working exponent; it also bounds the
// arguments for which Gamma may be taken directly inside a front factor.
constexpr BcdReal kGammaOverflowLimit = bcd_literal("1776.46837006500");
// The largest |exponent| of a power x^a that is computed directly.
constexpr BcdReal kFrontFactorLimit = bcd_literal("115129.254649702");
// ln of the smallest working value: a logarithm below it is a result of 0.
constexpr BcdReal kUnderflowLimit = bcd_literal("-115126.952064609");
// Below it Gamma uses the series of 1/Gamma(1 + x).
constexpr BcdReal kSmallArgumentLimit = bcd_literal("0.03125");

constexpr BcdReal kOneHalf = bcd_literal("0.5");
constexpr BcdReal kTwo = bcd_literal("2");
constexpr BcdReal kTenTo12 = bcd_literal("1E12");
constexpr BcdReal kTenToMinus12 = bcd_literal("1E-12");

}  // namespace prob_detail
