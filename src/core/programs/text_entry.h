#pragma once
// Typing the text of a text step (PRINT) in the editor, one character at a
// time: INPUT adds a character, Up and Down change the last one, some keys
// set it, backspace takes it back, ON ends the entry.
#include "core/key_codes.h"

struct CalcState;

// PRINT on a step: the entry starts on the current step when it is a text
// step, otherwise on a new text step "A" put before it.
void text_entry_begin(CalcState& state);
// A key while the text is being typed.
void text_entry_key(CalcState& state, KeyCode code);
// The current step is a well-formed text step.
bool current_step_is_text(const CalcState& state);
