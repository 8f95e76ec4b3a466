#pragma once
// Interest conversion between a nominal annual rate compounded c times a
// year and the effective annual rate, in percent. c = 0 means continuous
// compounding. Results are rounded to 12 digits; on an error the output is
// BCD_INVALID carrying the code.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

// Nom = 100 c ((1 + Eff/100)^(1/c) - 1), or 100 ln(1 + Eff/100) for c = 0.
// ERR_INVALID_PCYR when c is not zero or a positive integer; the logarithm's
// error when Eff <= -100.
ErrorCode iconvNominal(const BcdReal& effective, const BcdReal& periods, BcdReal& nominal);

// Eff = 100 ((1 + Nom/(100 c))^c - 1), or 100 (e^(Nom/100) - 1) for c = 0.
// ERR_INVALID_PCYR as above; the logarithm's error when Nom/c <= -100.
ErrorCode iconvEffective(const BcdReal& nominal, const BcdReal& periods, BcdReal& effective);

// The number of compounding periods (not rounded to an integer) that turns
// Nom into Eff, found with the root solver from the guesses 1 and 12. A
// solution exists for n <= e <= e^n - 1 (n = Nom/100, e = Eff/100, either
// sign); outside that, and when the solver fails, ERR_NO_SOLUTION. f has no
// pole, so a sign change the solver reports as one is taken as the root. The
// interruption is polled at every solver step; a stop gives ERR_USER_ABORT.
ErrorCode iconvPeriods(const BcdReal& nominal, const BcdReal& effective, const Interruption& interruption,
                       BcdReal& periods);
