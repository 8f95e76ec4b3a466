#pragma once
// Predictions of a fitted model: Y from X and X from Y.
#include "decimal/interruption.h"
#include "stats/reg_model.h"

// Y from X by the model's formula (REG_QUADRATIC by Horner's rule,
// (a*X + b)*X + c). The result is rounded to 12 digits. Failures: the error
// of an elementary function or a division; ERR_INF_RESULT for an infinite
// result; a coefficient or X that is not a finite number gives the code it
// carries, or ERR_INVALID_INPUT. On failure y is an invalid value carrying
// the code.
ErrorCode regPredictY(RegModel model, const RegCoefficients& k, const BcdReal& x, BcdReal& y);

// X from Y: the inverse formula for models 0-5; for REG_QUADRATIC the root
// solver on a*X^2 + b*X + c - Y from the guesses 0 and 0, polling
// `interrupt` at each of its progress checks (ERR_USER_ABORT when asked to
// stop), and any solver failure is returned. Other failures and the output
// on failure as for regPredictY.
ErrorCode regPredictX(RegModel model, const RegCoefficients& k, const BcdReal& y, const Interruption& interrupt,
                      BcdReal& x);
