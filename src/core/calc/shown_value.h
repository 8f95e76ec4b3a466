#pragma once
// The value shown: the number on the number line, wherever entry_state says
// it comes from (the edit line, the top of the operand stack, X, or the
// value of the current menu row), as the operations that take it as their
// operand, the memories, the applications and the display read it. It is
// where the calculation reads the menus; the menus never call back.
#include "decimal/bcd_real.h"

struct CalcState;

// The word the number line shows; also sets FLAG_MENU_VALUE. Unless keep_date,
// a date comes back as an ordinary positive number. A function list (Math)
// always shows its row's value.
PackedReal display_value(CalcState& state, bool keep_date);
