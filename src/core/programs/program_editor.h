#pragma once
// The program editor (menu kind 24): one row, the current step's text over
// its number, and every key but Shift, shift-shift and Macro keys a step,
// moves through the program or binds it to a key.
#include "core/key_codes.h"

struct CalcState;

// INPUT in the program list: opens the editor on the selected program's
// first step (an empty program gets its header first). False, with
// ERR_INSUFFICIENT_MEMORY, when an empty program has no room for it.
bool editor_open(CalcState& state);
// A key while the editor is current (not Shift, shift-shift or Macro).
void editor_key(CalcState& state, KeyCode code);
// The editor's indicators: INPUT while a text is typed, "=" on a text step.
void editor_indicators(const CalcState& state, bool& text_typed, bool& on_text_step);
