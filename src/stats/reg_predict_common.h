#pragma once
// What the two predictions share: the check of their operands and the
// finishing of a result.
#include "stats/reg_predict.h"

// ERR_NONE when every operand is a finite number; otherwise the code the
// first other one carries, or ERR_INVALID_INPUT when it carries none.
ErrorCode reg_operands_check(const BcdReal* const* operands, int count);

// Rounds a computed result to 12 digits. A failed status, or an infinite or
// invalid result, makes the output an invalid value carrying the code
// (ERR_INF_RESULT for an infinity); returns the code.
ErrorCode reg_finish(ErrorCode status, BcdReal value, BcdReal& out);

// A chain of working-precision steps that stops at the first failure.
struct RegSteps {
    ErrorCode status = ERR_NONE;
    bool ok() const { return !error_is_failure(status); }
    // Runs a step unless an earlier one failed; keeps ERR_INEXACT sticky.
    template <class Step>
    RegSteps& then(Step step) {
        if (ok()) {
            const ErrorCode e = step();
            if (error_is_failure(e) || e == ERR_INEXACT) status = e;
        }
        return *this;
    }
};

// X from Y for the quadratic model, through the root solver.
ErrorCode reg_quadratic_x(const RegCoefficients& k, const BcdReal& y, const Interruption& interrupt, BcdReal& x);
