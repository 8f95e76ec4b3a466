#pragma once
// Time value of money: N, I/YR, PV, PMT and FV of a regular series of
// payments under P/YR payments and C/YR compounding periods per year,
// related by
//   PV (1+i)^N + PMT (1 + i b) ((1+i)^N - 1) / i + FV = 0
//   (i = 0: PV + N PMT + FV = 0),
// with i the periodic rate and b = 1 when payments fall at the start of each
// period (Begin mode). Money received is positive, money paid negative.
//
// Every function returns ERR_NONE or an error (2 and above). A solved value
// is rounded to 12 digits and finite; on an error the output is BCD_INVALID
// carrying the code in its exponent, and the caller keeps its register.
// An output may be a field of the TvmValues passed in.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

// The seven TVM registers, unpacked. A caller in "TVM Standard" mode passes
// P/YR as C/YR too.
struct TvmValues {
    BcdReal n;  // number of payment periods (need not be whole)
    BcdReal iyr;  // nominal annual rate, percent
    BcdReal pv;
    BcdReal pmt;
    BcdReal fv;
    BcdReal pyr;  // payments per year
    BcdReal cyr;  // compounding periods per year
};

// The common validation, in this order: P/YR and C/YR positive integers
// (ERR_INVALID_PCYR), I/YR a number above -100 (ERR_INVALID_IPCT).
ErrorCode tvmCheckInputs(const BcdReal& pyr, const BcdReal& cyr, const BcdReal& iyr);

// The rate per payment period, unrounded: I/YR / (100 P/YR) when P/YR = C/YR,
// else (1 + I/YR / (100 C/YR))^(C/YR / P/YR) - 1. Expects checked inputs.
ErrorCode tvmPeriodicRate(const BcdReal& iyr, const BcdReal& pyr, const BcdReal& cyr, BcdReal& i);

// F = (1+i)^m and A = ((1+i)^m - 1) / i for m = n, or m = -n when negate is
// set (i = 0: F = 1, A = m); unrounded. ERR_OVERFLOW when F is not finite.
ErrorCode tvmCompoundFactors(const BcdReal& n, const BcdReal& i, bool negate, BcdReal& f, BcdReal& a);

// (n - A) / r for A = ((1+r)^n - 1) / r, the slope that rate iterations
// need; a series replaces the quotient where n - A cancels, so r = 0 is
// allowed. Unrounded.
ErrorCode tvmAnnuitySlope(const BcdReal& a, const BcdReal& r, const BcdReal& n, BcdReal& slope);

// Closed-form solves of one register from the other four.
//   N:   ERR_MANY_OR_NO_SOLUTIONS (zero divisor), ERR_NO_SOLUTION (no
//        logarithm), ERR_INVALID_INPUT (i = 0 and a negative N)
//   PMT: ERR_MANY_OR_NO_SOLUTIONS (0/0), ERR_NO_SOLUTION (x/0)
//   PV, FV: ERR_OVERFLOW
// Every solve: ERR_INVALID_PCYR, ERR_INVALID_IPCT, ERR_INVALID_INPUT for an
// input register that is not a number, ERR_INF_RESULT for a result beyond
// the 12-digit range.
ErrorCode tvmSolveN(const TvmValues& v, bool begin, BcdReal& n);
ErrorCode tvmSolvePV(const TvmValues& v, bool begin, BcdReal& pv);
ErrorCode tvmSolvePMT(const TvmValues& v, bool begin, BcdReal& pmt);
ErrorCode tvmSolveFV(const TvmValues& v, bool begin, BcdReal& fv);

// I/YR by Newton's method on ln(1+i), starting from v.iyr. The interruption
// is polled once per iteration with counts 1, 2, ...; there is no other
// limit on the iterations. Errors besides those above: ERR_INVALID_N (N <= 0,
// or with PMT != 0 N <= 0.99999 or N >= 1E9), ERR_MANY_OR_NO_SOLUTIONS and
// ERR_NO_SOLUTION (boundary values without a unique rate), ERR_USER_ABORT,
// ERR_INF_RESULT, ERR_OVERFLOW, ERR_UNDERFLOW.
ErrorCode tvmSolveIYR(const TvmValues& v, bool begin, const Interruption& interruption, BcdReal& iyr);
