#pragma once
// The Gamma function and its logarithm for positive arguments, in working
// precision (15 digits, unrounded).
#include "decimal/bcd_real.h"

// 1/2 ln(2 pi) = 0.918938533204673, the constant term of Stirling's series
// for ln Gamma. The factorial of a non-integer uses it too: with only 12
// digits the constant would leave many results one unit low in the last
// digit.
constexpr BcdReal PROB_HALF_LN_TWO_PI{KIND_POSITIVE, -1, 0x33204673u, 0x09189385u};

// Gamma(x). x above 1776.46837006500 (and +inf) gives +inf (exponent 49999,
// fifteen nines). An invalid x gives an invalid result with status 0; x <= 0
// (outside what the distributions pass) an invalid result with
// ERR_INVALID_INPUT.
ErrorCode gamma_function(const BcdReal& x, BcdReal& r);

// ln Gamma(x). x above 1E994 (and +inf) gives +inf. Invalid and non-positive
// arguments as for gamma_function.
ErrorCode log_gamma(const BcdReal& x, BcdReal& r);
