// Entering and leaving menus, the current row, confirmations and the
// standard item handlers that the applications' rows share.
#include "menus/menu.h"

#include <cstring>

#include "state/record_ops.h"
#include "texts/texts.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"

const MenuTable& current_table(const CalcState& state) { return menu_table(menu_id(state.current_menu)); }

const MenuRow* current_row(const CalcState& state) {
    const MenuTable& table = current_table(state);
    // A table without rows has no current row either, since item 0 already reaches its count.
    if (state.menu_item >= table.count()) return nullptr;
    return &table.rows[state.menu_item];
}

MenuKind current_kind(const CalcState& state) { return current_table(state).kind; }

void menu_enter(CalcState& state, MenuId menu, bool remember, bool finish) {
    // Runs while current_menu still names the menu being left.
    if (finish) state_end_calculation(state);
    const MenuTable& table = menu_table(menu);
    const MenuKind kind = current_kind(state);
    // Memory, reset and mode menus never become the way back, nor does a menu of the kind being
    // entered. With remember set, going from kind BOND to MEMORY and on to MODE leaves the bond
    // menu in previous_menu. The slots must be saved before current_menu and menu_item are
    // overwritten below.
    if (remember && kind != MenuKind::MEMORY && kind != MenuKind::RESET && kind != MenuKind::MODE &&
        kind != table.kind) {
        state.previous_menu = state.current_menu;
        state.return_item = state.menu_item;
    }
    state.entry_state = ENTRY_MENU_VALUE;
    state.current_menu = menu_slot(menu_id(menu_slot(menu)));
    state.menu_item = 0;
    state.data_index = 0;
    // Runs last, so the handler finds its own menu current on row 0 and may choose another row or
    // switch menus. Its result replaces state.error even on success; a failure falls back to the
    // base menu but keeps the code.
    if (table.on_enter != nullptr) {
        const ErrorCode result = table.on_enter(state);
        state.error = result;
        if (error_is_failure(result)) state.current_menu = MENU_BASE;
    }
}

// Enters the previous menu without remembering the one left, which would overwrite return_item
// before it is used below.
void menu_return(CalcState& state) {
    const MenuId previous = menu_id(state.previous_menu);
    menu_enter(state, previous, false, true);
    const MenuKind kind = menu_table(previous).kind;
    // on_enter may have failed to the base menu or switched tables, so the saved row is used only
    // if the kind still matches, and only if the table now current has that many rows. Clearing
    // previous_menu then makes the next return lead to the base menu.
    if (kind != MenuKind::BASE && kind == current_kind(state)) {
        if (state.return_item < current_table(state).count()) state.menu_item = state.return_item;
        state.previous_menu = MENU_BASE;
    }
}

// Changes the table alone: unlike menu_enter it runs no on_enter, ends no calculation and leaves
// entry_state and the way back as they are.
void menu_switch(CalcState& state, MenuId menu) {
    state.current_menu = menu_slot(menu_id(menu_slot(menu)));
    state.menu_item = 0;
    state.data_index = 0;
}

const char* item_label(const CalcState& state) {
    const MenuRow* row = current_row(state);
    if (row == nullptr) return "";
    if (row->text != TextId::NONE) return text_lookup(state, row->text);
    if (row->label != nullptr) return row->label(state, state.menu_item);
    return "";
}

// The false it returns is an input handler's answer for an accepted input, so a reset row can
// return it directly.
bool reset_row_done(CalcState& state, TextId message) {
    set_message(state, message);
    menu_return(state);
    return false;
}

// Stores only the action's slot; run_pending_action later turns it back into a function.
void confirm(CalcState& state, ActionId action, TextId question) {
    state.pending_action = action_slot(action);
    set_message(state, question);
}

// In the memory menu with its 14 rows, Down from 12 reaches 13 and returns false, which stops a
// held key at the end; Down from 13 wraps to 0 and returns true. An item outside the table counts
// as row 0.
bool menu_step(CalcState& state, int direction) {
    const int rows = current_table(state).count();
    const int last = rows - 1;
    int item = state.menu_item < rows ? state.menu_item : 0;
    if (direction == 1) item = item == 0 ? last : item - 1;
    else item = item == last ? 0 : item + 1;
    state.menu_item = static_cast<std::uint8_t>(item);
    return direction == 1 ? item != 0 : item != last;
}

PackedReal menu_variable_get(const CalcState& state, MenuVariable variable) {
    PackedReal v = PACKED_NO_VALUE;
    // The whole value must fit inside the record, not just its first byte. Copying bytes lets a
    // plain offset name the register without a typed pointer into the record.
    if (variable == NO_VARIABLE || variable + sizeof v > sizeof state) return v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&state) + variable, sizeof v);
    return v;
}

void menu_variable_set(CalcState& state, MenuVariable variable, PackedReal value) {
    if (variable == NO_VARIABLE || variable + sizeof value > sizeof state) return;
    std::memcpy(reinterpret_cast<unsigned char*>(&state) + variable, &value, sizeof value);
}

PackedReal menu_result(const BcdReal& x, ErrorCode status) {
    // x is not used after a failure, so its content does not matter then.
    if (error_is_failure(status)) return bcd_pack_result(BCD_INVALID, status);
    return bcd_pack_result(x, status);
}

PackedReal menu_integer(std::int32_t n) {
    BcdReal x;
    bcd_from_int(n, x);
    return bcd_pack(x);
}

// --- standard item handlers ---------------------------------------------

namespace {

// Looks the row up in the current table, so the standard handlers work only while the row's menu
// is current. A row outside it gives NO_VARIABLE, which reads as no value and makes a store do
// nothing.
MenuVariable row_variable(const CalcState& state, int row) {
    const MenuTable& table = current_table(state);
    if (row < 0 || row >= table.count()) return NO_VARIABLE;
    return table.rows[row].variable;
}

BcdReal x_value(const CalcState& state) { return bcd_unpack(state.reg_x); }

// Turns the acceptance test into an input handler's answer, where true means refused. A refused
// value leaves the register unchanged; an accepted one is copied from reg_x in its packed form,
// without a round trip through BcdReal.
bool store_if(CalcState& state, int row, bool accepted) {
    if (!accepted) return true;
    menu_variable_set(state, row_variable(state, row), state.reg_x);
    return false;
}

}  // namespace

PackedReal get_variable(CalcState& state, int row) { return menu_variable_get(state, row_variable(state, row)); }

bool store_x(CalcState& state, int row) { return store_if(state, row, true); }

bool store_nonnegative(CalcState& state, int row) {
    const BcdReal x = x_value(state);
    return store_if(state, row, x.kind >= KIND_POSITIVE && !bcd_is_negative(x) && bcd_is_finite(x));
}

bool store_positive(CalcState& state, int row) {
    const BcdReal x = x_value(state);
    // The comparison is strict, so zero is refused.
    return store_if(state, row, bcd_is_finite(x) && bcd_less(BCD_ZERO, x));
}

bool store_positive_integer(CalcState& state, int row) {
    const BcdReal x = x_value(state);
    return store_if(state, row, bcd_is_finite(x) && bcd_less(BCD_ZERO, x) && bcd_is_integer(x));
}

bool store_above_minus_100(CalcState& state, int row) {
    const BcdReal x = x_value(state);
    BcdReal minus_100;
    bcd_from_int(-100, minus_100);
    // Strict as well: -99.5 is stored, -100 is refused.
    return store_if(state, row, bcd_is_finite(x) && bcd_less(minus_100, x));
}

bool store_date(CalcState& state, int row) {
    BcdReal x = x_value(state);
    // The same digits can be valid in one date order only: 25.122008 is a date when the day comes
    // first.
    if (!date_is_valid(x, flag_test(state, FLAG_DATE_DMY))) return true;
    // The register must hold a date and not a plain number, so x is packed again with its new
    // kind; store_if would copy reg_x with the kind it had.
    x.kind = KIND_DATE;
    menu_variable_set(state, row_variable(state, row), bcd_pack(x));
    return false;
}
