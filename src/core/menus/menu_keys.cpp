// The keys that open the core's own screens.
#include "menus/menu_keys.h"

#include "calc/evaluation.h"
#include "memory/memory_settings.h"
#include "menus/setting_rows.h"
#include "resets/reset_menu.h"

void key_memory_menu(CalcState& state, KeyCode) { menu_enter(state, MenuId::MEMORY, true, true); }

// RCL is tested before STO, so a recall wins if both flags are set; the menu opens only when
// neither is.
void key_mode(CalcState& state, KeyCode) {
    if (flag_test(state, FLAG_RCL)) {
        // No arithmetic operator may still be pending when the settings number is handed to
        // recall_value.
        state.pending_arith = PENDING_ARITH_NONE;
        recall_value(state, settings_to_number(state));
        return;
    }
    if (flag_test(state, FLAG_STO)) {
        // Saved before number_to_settings runs, because the comparison below needs the mode that
        // was in force until now.
        const std::uint8_t mode = state.op_mode;
        number_to_settings(state, display_value(state, false));
        // The stacks of one operating mode mean nothing to another.
        if (state.op_mode != mode) calc_finish(state);
        return;
    }
    menu_enter(state, MenuId::MODE, true, true);
}

void key_reset_menu(CalcState& state, KeyCode) { reset_menu_open(state); }

void key_math(CalcState& state, KeyCode) { math_open(state); }

void key_self_test(CalcState& state, KeyCode) { menu_enter(state, MenuId::SELF_TEST, false, true); }

void key_insert(CalcState& state, KeyCode code) {
    // Insert differs from an ordinary key only on the language row of the Mode menu.
    if (in_menu(state, MenuId::MODE) && state.menu_item == MODE_LANGUAGE_ROW)
        menu_enter(state, MenuId::POWER_ON_TEXT, true, true);
    else current_menu_key(state, code);
}
