#pragma once
// Factorials and the counting functions: x! = Gamma(x + 1) for any x, and
// nCr and nPr of whole numbers. Results are rounded to 12 digits; the status
// is what every decimal operation returns (an infinity is a result, not an
// error: callers that show results report it).
#include "decimal/bcd_real.h"

// x!: exact and correctly rounded for the integers 0..253; non-integers by
// Stirling's series; +inf past 253.119055437, a signed infinity at the poles
// (the negative integers) and below -253; an invalid x comes back unchanged.
ErrorCode bcd_factorial(const BcdReal& x, BcdReal& r);
// Combinations (nCr) and permutations (nPr) of n taken k at a time: whole
// numbers 0 <= k <= n < 1E12, else ERR_INVALID_INPUT with an invalid result;
// an invalid operand (or n and k both +inf) gives an invalid result and no
// error.
ErrorCode bcd_combinations(const BcdReal& n, const BcdReal& k, BcdReal& r);
ErrorCode bcd_permutations(const BcdReal& n, const BcdReal& k, BcdReal& r);
