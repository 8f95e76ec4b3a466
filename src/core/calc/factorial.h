#pragma once
// x! as the ! key computes it.
#include "decimal/bcd_real.h"

// bcd_factorial of x, a date taken as the plain number it shows: whole
// numbers multiplied out, other values by Stirling's series. The result is
// rounded to 12 digits.
ErrorCode factorial(const BcdReal& x, BcdReal& r);
