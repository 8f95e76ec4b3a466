#pragma once
// Two resets of the record's calculation fields, shared by number entry
// (edit_clear), the evaluation (calc_finish) and the start of a run.
#include "core/calc_state.h"

// The edit line emptied: no digits, no radix mark, no exponent, no signs.
void state_clear_edit_line(CalcState& state);
// Both stacks emptied, X shown; an X that is no finite number becomes 0.
void state_end_calculation(CalcState& state);
