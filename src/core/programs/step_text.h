#pragma once
// The text a step shows on the top line: a recorded key's name, an
// instruction's name with its label or digit, STO and RCL with the names of
// their keys, a text step's text, the bound key of a header; "___" for an
// unbound header and past the last step. A partly keyed step shows the same
// forms with "_" for what is missing.
#include "programs/program_steps.h"

struct CalcState;

constexpr int STEP_TEXT_SIZE = 24;

// The text of the step at a byte position (a header at a program's start).
void step_text_at(const CalcState& state, int position, char (&out)[STEP_TEXT_SIZE]);
// The current step, or the step being keyed in the editor.
void step_text(const CalcState& state, char (&out)[STEP_TEXT_SIZE]);
