#pragma once
// The regression models, in the order the model item steps through them.
// Models 0-5 are straight-line least-squares fits v = s*u + t of
// transformed data; model 6 is the quadratic least-squares fit.
//
//   model                   u        v      a       b
//   0 REG_LINEAR      a*X+b       X        Y      s       t
//   1 REG_LOGARITHMIC a*ln(X)+b   ln X     Y      s       t
//   2 REG_EXPONENTIAL b*e^(aX)    X        ln Y   s       e^t
//   3 REG_POWER       b*X^a       ln X     ln Y   s       e^t
//   4 REG_BASE_POWER  b*a^X       X        ln Y   e^s     e^t
//   5 REG_INVERSE     a/X+b       1/X      Y      s       t
//   6 REG_QUADRATIC   aX²+bX+c    (the coefficients of X², X and 1)
#include "decimal/bcd_real.h"

enum RegModel : int {
    REG_LINEAR = 0,
    REG_LOGARITHMIC = 1,
    REG_EXPONENTIAL = 2,
    REG_POWER = 3,
    REG_BASE_POWER = 4,
    REG_INVERSE = 5,
    REG_QUADRATIC = 6,
};

constexpr int REG_MODEL_COUNT = 7;
constexpr int REG_LINE_MODEL_COUNT = 6;  // models 0-5

// The coefficients a prediction uses; c only by REG_QUADRATIC.
struct RegCoefficients {
    BcdReal a = BCD_ZERO;
    BcdReal b = BCD_ZERO;
    BcdReal c = BCD_ZERO;
};
