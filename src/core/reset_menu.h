#pragma once
// The Reset key: the reset menu, opened on the row that fits the menu the
// key was pressed in (the memories' row after STO or RCL).
struct CalcState;

void reset_menu_open(CalcState& state);
