#pragma once
// The Reset key: the reset menu, opened on the row that fits the menu the
// key was pressed in (the memories' row after STO or RCL).
#include "menus/menu.h"

void reset_menu_open(CalcState& state);
// The row the reset menu opens on when entered from a menu of this kind.
int reset_first_row(MenuKind kind);
