#pragma once
// The keystroke programs' key hooks (ZENTRA_KEY_HOOKS): program editing,
// program keys and keys bound to programs come first, then the choice of the
// variable that SOLVE solves for; and the keys of the program list's table.
#include "core/key_codes.h"

struct CalcState;

// True when a program took the key (it then goes no further): the editor's
// keys, single-stepping, deleting from the program list and the keys bound
// to programs. Shift, shift-shift and Macro are never taken.
bool program_takes_key(CalcState& state, KeyCode code);
// With FLAG_SOLVE set the key chooses the variable to solve for, and is
// taken; otherwise false.
bool solve_takes_key(CalcState& state, KeyCode code);
// Macro (the program list), R/S (a waiting program goes on) and SOLVE, when
// the host has the extended features.
void program_key_action(CalcState& state, KeyCode code);

// The program editor is current and keys a program.
bool program_editor_current(const CalcState& state);
// The program list is current.
bool program_list_current(const CalcState& state);
