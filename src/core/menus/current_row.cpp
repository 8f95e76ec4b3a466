/*
 * Gives the key dispatcher and the display one way to ask about the current row and run its
 * handlers. Every call looks the row up afresh from current_menu and menu_item, so a handler that
 * changes either affects the next call. A missing row is treated like a row without handlers.
 */
#include "menus/current_row.h"

#include "core/calc_state.h"
#include "menus/menu.h"

bool in_base_menu(const CalcState& state) { return in_menu(state, MenuId::BASE); }

bool in_function_list(const CalcState& state) { return current_kind(state) == MenuKind::FUNCTION_LIST; }

int menu_row_count(const CalcState& state) { return current_table(state).count(); }

bool menu_row_has_get(const CalcState& state) {
    const MenuRow* row = current_row(state);
    return row != nullptr && row->get != nullptr;
}
bool menu_row_has_input(const CalcState& state) {
    const MenuRow* row = current_row(state);
    return row != nullptr && row->input != nullptr;
}
bool menu_row_has_calculate(const CalcState& state) {
    const MenuRow* row = current_row(state);
    return row != nullptr && row->calculate != nullptr;
}

PackedReal menu_row_get(CalcState& state) {
    const MenuRow* row = current_row(state);
    return row != nullptr && row->get != nullptr ? row->get(state, state.menu_item) : PACKED_NO_VALUE;
}

bool menu_row_input(CalcState& state) {
    const MenuRow* row = current_row(state);
    // No input handler also gives false, the same answer as an accepted input; menu_row_has_input
    // tells the two apart.
    return row != nullptr && row->input != nullptr && row->input(state, state.menu_item);
}
bool menu_row_calculate(CalcState& state) {
    const MenuRow* row = current_row(state);
    return row != nullptr && row->calculate != nullptr && row->calculate(state, state.menu_item);
}

bool menu_key_handler(CalcState& state, int direction, bool* repeat) {
    // *repeat is left untouched when the menu has no key handler.
    const MenuKeyHandler on_key = current_table(state).on_key;
    return on_key != nullptr && on_key(state, direction, repeat);
}

void menu_go_back(CalcState& state) { menu_return(state); }

void run_pending_action(CalcState& state) {
    // A slot outside the catalogue reads as NONE, whose nullptr runs nothing.
    const MenuAction action = menu_action(action_id(state.pending_action));
    if (action != nullptr) action(state);
}
