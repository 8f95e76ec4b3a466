#pragma once
// The road of one key: key_press folds the shift state into the code and
// key_dispatch performs it.
#include "core/key_codes.h"

struct CalcState;

// One key from the KeyQueue or the test interface.
void key_press(CalcState& state, KeyCode code);
// Performs one key whose shift state is already folded in; also used by the
// program interpreter for each step and by backspace with code 71.
void key_dispatch(CalcState& state, KeyCode code);
