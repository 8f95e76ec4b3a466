#pragma once
// Private to the trigonometric functions and their inverses: the arctangent
// table Tm = 10^m * atan(10^-m), m = 1..7, as 15-digit fractions with the
// units digit in D15, the 31-digit constants of the argument reduction
// (scaled by 10^31) and the 15-digit angles.
#include "math_fixed.h"

namespace bcd_math {

constexpr u64 kAtanTable[8] = {
    0,  // unused: angles reach the kernel below pi/4
    996686524911620,
    999966668666524,
    999999666666867,
    999999996666667,
    999999999966667,
    999999999999667,
    999999999999997,
};

constexpr Reciprocals<8> kAtanReciprocals{kAtanTable};

constexpr u128 wide(u64 high16, u64 low16) { return static_cast<u128>(high16) * P10[16] + low16; }

// Reduction constants with 31 decimals.
constexpr u128 kTwoPi31 = wide(6283185307179586, 4769252867665590);
constexpr u128 kHalfPi31 = wide(1570796326794896, 6192313216916390);
constexpr u128 kQuarterPi31 = wide(785398163397448, 3096156608458199);
constexpr u128 kDegrees31(u64 d) { return static_cast<u128>(d) * P10[16] * P10[15]; }

constexpr BcdReal kPiOver180{KIND_POSITIVE, -2, 0x25199433u, 0x01745329u};  // 0.0174532925199433
constexpr BcdReal kHalfPi{KIND_POSITIVE, 0, 0x32679490u, 0x01570796u};  // 1.57079632679490
constexpr BcdReal kQuarterPi{KIND_POSITIVE, -1, 0x63397448u, 0x07853981u};  // 0.785398163397448
constexpr BcdReal kThreeQuarterPi{KIND_POSITIVE, 0, 0x49019234u, 0x02356194u};  // 2.35619449019234
constexpr BcdReal kPi{KIND_POSITIVE, 0, 0x65358979u, 0x03141592u};  // 3.14159265358979

}  // namespace bcd_math
