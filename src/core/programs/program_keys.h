#pragma once
// The keystroke programs' hooks in the key dispatcher: program editing,
// program keys and keys bound to programs come first, then the choice of
// the variable that SOLVE solves for.
#include "core/key_codes.h"

struct CalcState;

// True when a program took the key (it then goes no further).
bool program_takes_key(CalcState& state, KeyCode code);
// With FLAG_SOLVE set: the key chooses the variable to solve for.
void solve_choose(CalcState& state, KeyCode code);
