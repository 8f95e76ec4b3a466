// The calculator keeps no program interpreter: no program takes a key, and
// a key pressed after SOLVE chooses nothing and only clears FLAG_SOLVE
// (which no key sets: the SOLVE key has no menu behind it).
#include "programs/program_keys.h"

#include "core/calc_state.h"

bool program_takes_key(CalcState&, KeyCode) { return false; }

void solve_choose(CalcState& state, KeyCode) { flag_clear(state, FLAG_SOLVE); }
