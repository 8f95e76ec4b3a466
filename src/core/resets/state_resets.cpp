// The start of a run, the full reset, the reset of the settings and the
// repair after loading: the record as a whole put back into a known state.
#include <cstring>

#include "core/calc_state.h"
#include "core/calc_state_repair.h"
#include "decimal/bcd_math.h"
#include "menus/menu.h"
#include "state/record_ops.h"

namespace {

void clear_prefixes_and_entry(CalcState& state) {
    state.current_menu = MENU_BASE;
    state.previous_menu = MENU_BASE;
    state.menu_item = 0;  // a row of the menu left behind may not exist in the base menu
    flag_clear(state, FLAG_SHIFT | FLAG_RCL | FLAG_STO | FLAG_TVM_SEQUENCE);
    state.last_x = PACKED_ZERO;
    // Both stacks empty even when an operator waits for its right operand,
    // where starting a new entry would keep the pending work.
    state_clear_edit_line(state);
    state_end_calculation(state);
    state.entry_state = ENTRY_MENU_VALUE;
}

}  // namespace

void state_start(CalcState& state) {
    if (state.validity_marker == STATE_VALID_MARKER - 1) {
        state.validity_marker = STATE_VALID_MARKER;
    } else if (state.validity_marker != STATE_VALID_MARKER) {
        state_full_reset(state, false);
    }
    clear_prefixes_and_entry(state);
    state.reserved_14 = 0;
    state.reg_x = state.reg_y = state.reg_z = state.reg_t = PACKED_ZERO;
}

void state_full_reset(CalcState& state, bool keep_hosted) {
    const bool was_hosted = flag_test(state, FLAG_HOSTED);
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    state.validity_marker = STATE_VALID_MARKER;
    state.prgm_step = PRGM_STEP_NONE;  // no program waits to go on
    state_start(state);

    // Every application back to where it starts, each as its table says.
    for (const MenuTable* table : menu_catalogue()) {
        if (table->reset.clear != nullptr) table->reset.clear(state);
        if (table->reset.defaults != nullptr) table->reset.defaults(state);
    }

    state_set_text(state.message, MESSAGE_SIZE, "All Reset");
    state.contrast = CONTRAST_DEFAULT;
    state.language = LANGUAGE_ENGLISH;
    state.op_mode = MODE_CHAIN;
    state.angle_mode = ANGLE_DEGREES;
    flag_set(state, FLAG_THOUSANDS);
    fix_digits_set(state, FIX_DIGITS_DEFAULT);
    if (was_hosted && keep_hosted) flag_set(state, FLAG_HOSTED);
    state.data_capacity = DATA_AREA_SLOTS;
}

void state_reset_settings(CalcState& state) {
    clear_prefixes_and_entry(state);
    state.language = LANGUAGE_ENGLISH;
    state.op_mode = MODE_CHAIN;
    state.angle_mode = ANGLE_DEGREES;
    flag_clear(state, FLAG_DATE_DMY | FLAG_CAL_360 | FLAG_DECIMAL_COMMA | FLAG_THOUSANDS);
    fix_digits_set(state, FIX_DIGITS_DEFAULT);
}

void state_after_load(CalcState& state) {
    // A damaged or foreign record must not send the core outside its arrays;
    // the state-file reader has repaired it already (and reported what), so
    // this finds nothing to do there, but any other loader is covered too.
    state_repair(state);
    state.current_menu = MENU_BASE;
    state.previous_menu = MENU_BASE;
    state.menu_item = 0;
    state.pending_action = ACTION_NONE;
    // What the last key of the previous run left pending for its next key
    // (SOLVE's choice of a variable, a key from the test interface) and a
    // picture drawn in that run mean nothing in this one.
    flag_clear(state, FLAG_SOLVE | FLAG_REMOTE_KEY | FLAG_DISPLAY_VALID);
}
