#pragma once
// The nine functions of the Probability list. Each takes its arguments as
// the calculator holds them and writes its result rounded to 12 digits.
//
// Status: 0 or 1 on success. ERR_INVALID_INPUT (24) with an invalid result
// when an argument fails its check: degrees of freedom below 1 or not whole,
// a probability outside [0, 1], a chi-square or F argument that is not
// positive, a binomial count that is negative, not whole or above n, or any
// argument that is invalid or infinite (LTND and LTND' instead pass an
// invalid argument through with status 0). The chi-square functions return
// ERR_USER_ABORT (invalid result) when the Interruption asks to stop.
// Student, F and Binomial (and their inverses) give ERR_OUT_OF_BOUNDS with
// an invalid result where their parameters are too large for 12 right
// digits: both beta shapes (halves of the degrees of freedom, or k + 1 and
// n - k) above 5E6, or a continued fraction that does not settle.
//
// The quantiles at the ends of their range are infinite; they are returned
// as the largest finite value of that sign, -9.99999999999E499 or
// 9.99999999999E499, with status 0, which is what the calculator shows and
// stores for them: LTND' of 0 and 1, Student' of 0 and 1, F' of 1. F' of 0
// is 0. Chi-square' of 0 and 1 give ERR_INVALID_INPUT.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

// P(Z <= z), Z standard normal; a date-tagged z counts as a positive number.
ErrorCode prob_ltnd(const BcdReal& z, BcdReal& r);
// The z with P(Z <= z) = p.
ErrorCode prob_ltnd_inverse(const BcdReal& p, BcdReal& r);

// P(T <= t), T Student-distributed with nu degrees of freedom.
ErrorCode prob_student(const BcdReal& nu, const BcdReal& t, BcdReal& r);
// The t with P(T <= t) = p.
ErrorCode prob_student_inverse(const BcdReal& nu, const BcdReal& p, BcdReal& r);

// P(X <= x), X chi-square-distributed with nu degrees of freedom.
ErrorCode prob_chi2(const BcdReal& nu, const BcdReal& x, const Interruption& interruption, BcdReal& r);
// The x with P(X <= x) = p.
ErrorCode prob_chi2_inverse(const BcdReal& nu, const BcdReal& p, const Interruption& interruption, BcdReal& r);

// P(F <= x), F with nu1 (numerator) and nu2 (denominator) degrees of freedom.
ErrorCode prob_f(const BcdReal& nu1, const BcdReal& nu2, const BcdReal& x, BcdReal& r);
// The x with P(F <= x) = p.
ErrorCode prob_f_inverse(const BcdReal& nu1, const BcdReal& nu2, const BcdReal& p, BcdReal& r);

// P(at most k successes in n trials of probability pi).
ErrorCode prob_binomial(const BcdReal& n, const BcdReal& pi, const BcdReal& k, BcdReal& r);
