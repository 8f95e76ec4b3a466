#pragma once
// The current menu's row as the key dispatcher, the value shown and the
// display use it: whether it has each handler, and running them.
#include "decimal/bcd_real.h"

struct CalcState;

bool in_base_menu(const CalcState& state);
// A function list (Math and its sublists) is current: its rows always show.
bool in_function_list(const CalcState& state);
int menu_row_count(const CalcState& state);
// The current row's handlers: whether it has each, and running them.
bool menu_row_has_get(const CalcState& state);
bool menu_row_has_input(const CalcState& state);
bool menu_row_has_calculate(const CalcState& state);
PackedReal menu_row_get(CalcState& state);
bool menu_row_input(CalcState& state);  // true: the input was refused
bool menu_row_calculate(CalcState& state);  // true: a value was computed
// Up (direction 1) and Down (0) offered to the current menu's key handler;
// true when it took the key, with *repeat its repetition answer.
bool menu_key_handler(CalcState& state, int direction, bool* repeat);
// Leaving the current menu for the previous one (ON in a menu).
void menu_go_back(CalcState& state);
// The confirmed action of a pending confirmation (INPUT).
void run_pending_action(CalcState& state);
