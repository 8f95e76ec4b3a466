// The value shown: the number line's value by where it comes from.
#include "calc/shown_value.h"

#include "calc/entry.h"
#include "calc/evaluation.h"
#include "core/calc_state.h"
#include "menus/current_row.h"

PackedReal display_value(CalcState& state, bool keep_date) {
    // Function lists (menu kind 3) always show their item's value.
    const int source = in_function_list(state) ? ENTRY_MENU_VALUE : state.entry_state;
    PackedReal v;
    switch (source) {
        case ENTRY_KEYING: v = edit_value(state); break;
        case ENTRY_OPERAND:
        case ENTRY_OPERATOR: v = value_stack_top(state); break;
        case ENTRY_MENU_VALUE: v = menu_row_has_get(state) ? menu_row_get(state) : PACKED_NO_VALUE; break;
        default: v = state.reg_x; break;
    }
    const bool base_item_0 = state.current_menu == MENU_BASE && state.menu_item == 0;
    flag_assign(
        state, FLAG_MENU_VALUE,
        state.error <= ERR_INEXACT && !base_item_0 && state.entry_state == ENTRY_MENU_VALUE && !packed_is_invalid(v));
    if (!keep_date) v = packed_date_as_number(v);
    return v;
}
