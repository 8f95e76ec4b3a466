#pragma once
// European option prices by the Black-Scholes formula with continuous
// compounding and a continuous dividend yield, and the two estimates the
// option menu takes from a price series in the statistics data.
#include "decimal/bcd_real.h"
#include "stats/stat_data.h"

// Rates are annual percentages; the time is in years.
struct BlackScholesInputs {
    BcdReal stock;  // S
    BcdReal strike;  // K
    BcdReal rate;  // r, risk-free % per year
    BcdReal time;  // T, years to maturity
    BcdReal volatility;  // sigma, % per year
    BcdReal dividend;  // q, dividend yield % per year
};

struct BlackScholesPrices {
    BcdReal call;
    BcdReal put;
};

// With d1 = (ln(S/K) + (r - q + sigma^2/2) T) / (sigma sqrt T) and
// d2 = d1 - sigma sqrt T (rates as fractions), and Q the upper tail of the
// standard normal distribution:
//   Call = S e^(-qT) Q(-d1) - K e^(-rT) Q(-d2)
//   Put  = K e^(-rT) Q(d2) - S e^(-qT) Q(d1)
// both rounded to 12 digits. The first failing step's error is returned and
// both prices are invalid values carrying it: a division by zero for K = 0,
// sigma = 0 or T = 0, the logarithm's error for S = 0 or S/K < 0, the
// square root's for T < 0, ERR_INF_RESULT for a price beyond the range.
ErrorCode blackScholes(const BlackScholesInputs& in, BlackScholesPrices& out);

// The volatility, in %, of the price series X(1) ... X(n) of the data: the
// sample standard deviation of the n - 1 returns X(k+1)/X(k) - 1, times 100,
// per data period (not annualised), rounded to 12 digits.
// ERR_INSUFFICIENT_DATA for fewer than 3 items; a return that cannot be
// formed (X(k) = 0) fails with the division's error. On failure the output
// is an invalid value carrying the code.
ErrorCode blackScholesVolatility(const StatData& data, BcdReal& volatility);

// The dividend yield, in %, of the data: the mean of Y(k)/X(k) over the n
// items, times 100, rounded to 12 digits. Failures and output as for
// blackScholesVolatility.
ErrorCode blackScholesDividend(const StatData& data, BcdReal& dividend);
