#pragma once
// The program list (menu kind 23), opened by Macro: one row, the selected
// program with its length and checksum. Up and Down choose the program,
// INPUT edits it, "=" runs it, Reset or held-shift backspace deletes it.
struct CalcState;

// Macro: enters the program list.
void program_list_open(CalcState& state);
// Reset or held-shift backspace in the list: "Del.Prgm?", then the selected
// program is deleted.
void program_list_ask_delete(CalcState& state);
