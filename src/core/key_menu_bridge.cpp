/*
 * Answers the key actions' questions about menus with the base display's stack rows alone: no row
 * takes input or calculates, and the hooks that could claim a key decline it.
 */
#include "core/key_menu_bridge.h"

#include "core/calc_state.h"
#include "core/evaluation.h"

bool in_base_menu(const CalcState& state) { return state.current_menu == MENU_BASE; }

int menu_row_count(const CalcState&) { return BASE_MENU_ROWS; }

bool menu_row_has_get(const CalcState&) { return true; }
bool menu_row_has_input(const CalcState&) { return false; }
bool menu_row_has_calculate(const CalcState&) { return false; }

PackedReal menu_row_get(CalcState& state) {
    // Items 0, 1 and any number outside 2..4 read X.
    switch (state.menu_item) {
        case 2: return state.reg_y;
        case 3: return state.reg_z;
        case 4: return state.reg_t;
        default: return state.reg_x;
    }
}

bool menu_row_input(CalcState&) { return false; }
bool menu_row_calculate(CalcState&) { return false; }

bool menu_key_handler(CalcState&, int, bool*) { return false; }

// The calculation ends first; then every menu field returns to the base display's first row,
// previous_menu included, so no way back is kept.
void menu_go_back(CalcState& state) {
    calc_finish(state);
    state.entry_state = ENTRY_MENU_VALUE;
    state.current_menu = MENU_BASE;
    state.previous_menu = MENU_BASE;
    state.menu_item = 0;
    state.data_index = 0;
}

void run_pending_action(CalcState&) {}

bool program_takes_key(CalcState&, KeyCode) { return false; }

void solve_choose(CalcState& state, KeyCode) { flag_clear(state, FLAG_SOLVE); }

bool function_list_takes_key(CalcState&, KeyCode) { return false; }
