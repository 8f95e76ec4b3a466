#pragma once
// x! as the ! key computes it.
#include "decimal/bcd_real.h"

// Whole numbers, the poles and the values past the ends of the range as the
// decimal library's bcd_factorial gives them (exact products up to 253!);
// any other x as Gamma(x + 1) from the probability library's Gamma
// function, whose 15-digit constants keep the last of the 12 digits right
// where the 12-digit Stirling constant would leave many results a unit low.
// The result is rounded to 12 digits.
ErrorCode factorial(const BcdReal& x, BcdReal& r);
