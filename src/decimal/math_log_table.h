#pragma once
// Private to the logarithm and the exponential: Lj = 10^j * ln(1 + 10^-j),
// j = 0..7, as 15-digit fractions with the units digit in D15 (the word
// holds Lj * 10^15). Both kernels split their argument into multiples of
// these, so that only shifts and additions remain.
#include "math_fixed.h"

namespace bcd_math {

constexpr u64 kLnTable[8] = {
    693147180559945,  // ln 2
    953101798043249, 995033085316808, 999500333083533, 999950003333083,
    999995000033333, 999999500000333, 999999950000003,
};

constexpr Reciprocals<8> kLnReciprocals{kLnTable};

// ln 10 with 14 decimals, the scale of a logarithm's exponent part.
constexpr u64 kLn10Fixed14 = 230258509299405;
constexpr BcdReal kLn10Real{KIND_POSITIVE, 0, 0x09299405u, 0x02302585u};
// ln 10 with 18 decimals, for the exponential's range reduction.
constexpr u64 kLn10Fixed18 = 2302585092994045684ull;

}  // namespace bcd_math
