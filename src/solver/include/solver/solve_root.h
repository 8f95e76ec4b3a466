#pragma once
// The root solver: a zero of a caller's function of one BcdReal, from two
// guesses, without derivatives. It brackets a sign change by secant and
// parabola-vertex steps, closes the bracket by interpolation with bisection
// as a safeguard, and classifies failures. Results and outputs:
//   ERR_NONE               a zero, or a bracket that can no longer be split:
//                          r1 the end with the smaller |f|, r2 the other
//                          (an exact zero: both are the point)
//   ERR_USER_ABORT         progress asked to stop: r1, r2 untouched
//   ERR_NO_SOLUTION_FOUND  the search ran away toward +-9.99999999999E499
//   ERR_BAD_GUESSES        no usable function value near the guesses
//   ERR_EXTREMUM_FOUND     |f| has a local minimum that is not a zero
//                          (these three: r1, r2 the last two points, r1 < r2)
//   ERR_CONSTANT_FUNCTION  f is the same everywhere it was tried: r1 and r2
//                          are -inf and +inf kinds carrying 9.99999999999E499
//   ERR_POLE_FOUND         the sign change is a pole (outputs as ERR_NONE)
//   ERR_GAP_FOUND          the sign change is a gap where f has no value:
//                          r1, r2 the valid points beside it, smaller |f| first
// Trial points are rounded to 12 digits, except secant steps taken while the
// point behind the bracket has no value; the outputs may carry guard digits.
#include "decimal/bcd_real.h"

// Computes f(x) into f. A value that is invalid, infinite or has an exponent
// of 25000 or more counts as "no value here"; one with an exponent below
// -24999 counts as zero.
using SolverFunction = void (*)(const BcdReal& x, void* context, BcdReal& f);

// Called before most steps with the current pair ordered by x and the running
// count of calls (the first call gets 1); nonzero stops the solver.
using SolverProgress = int (*)(const BcdReal& x_low, const BcdReal& x_high, const BcdReal& f_low, const BcdReal& f_high,
                               void* context, int count);

// progress may be null: the checks are then skipped. r1 and r2 may be the
// same objects as the guesses.
ErrorCode solve_root(const BcdReal& guess1, const BcdReal& guess2, SolverFunction function, SolverProgress progress,
                     void* context, BcdReal& r1, BcdReal& r2);
