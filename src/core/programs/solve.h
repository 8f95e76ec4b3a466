#pragma once
// SOLVE: held-shift divide, then a digit n. The selected program is the
// equation: the value of memory n that makes the program's result zero is
// found by the root solver, both guesses being memory n as it was.
#include "core/key_codes.h"

struct CalcState;

// The key after SOLVE (FLAG_SOLVE set): a digit key, plain or with the
// shift key held, solves for that memory; any other key only ends SOLVE.
void solve(CalcState& state, KeyCode code);
