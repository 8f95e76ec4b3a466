#pragma once
// Menus: every screen other than plain arithmetic is a static MenuTable, a
// header and a list of rows, each row a label with handlers for showing,
// storing and computing its value. CalcState names the current, previous
// and pending things by small indices into the catalogue (catalogue.h),
// never by pointers, because those slots are saved with the record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/calc_state.h"
#include "core/key_codes.h"
#include "decimal/bcd_real.h"
#include "menus/catalogue.h"
#include "texts/text_id.h"

// The menus of the catalogue, by the index current_menu and previous_menu hold.
enum class MenuId : std::uint32_t {
#define ZENTRA_MENU_ID(id, table) id,
    ZENTRA_MENUS(ZENTRA_MENU_ID)
#undef ZENTRA_MENU_ID
        COUNT
};
// The actions waiting for confirmation, by the index pending_action holds.
enum class ActionId : std::uint32_t {
    NONE,
#define ZENTRA_ACTION_ID(id, function) id,
    ZENTRA_ACTIONS(ZENTRA_ACTION_ID)
#undef ZENTRA_ACTION_ID
        COUNT
};
static_assert(static_cast<std::uint32_t>(MenuId::BASE) == MENU_BASE);
static_assert(static_cast<std::uint32_t>(ActionId::NONE) == ACTION_NONE);

// A menu or action as the record's slots hold it, and back (an index
// outside the catalogue reads as the base menu, or as no action).
constexpr std::uint32_t menu_slot(MenuId menu) { return static_cast<std::uint32_t>(menu); }
constexpr std::uint32_t action_slot(ActionId action) { return static_cast<std::uint32_t>(action); }
constexpr MenuId menu_id(std::uint32_t slot) {
    return slot < menu_slot(MenuId::COUNT) ? static_cast<MenuId>(slot) : MenuId::BASE;
}
constexpr ActionId action_id(std::uint32_t slot) {
    return slot < action_slot(ActionId::COUNT) ? static_cast<ActionId>(slot) : ActionId::NONE;
}
inline bool in_menu(const CalcState& state, MenuId menu) { return state.current_menu == menu_slot(menu); }

// Handlers. row is the index of the row in its table.
using MenuEnterHandler = ErrorCode (*)(CalcState& state);
// Up (direction 1) and Down (0); true when it took the key, with *repeat
// saying whether the key may repeat while held.
using MenuKeyHandler = bool (*)(CalcState& state, int direction, bool* repeat);
// A label built from the state; the text lives in static data or in the record.
using MenuLabelHandler = const char* (*)(const CalcState& state, int row);
using MenuGetHandler = PackedReal (*)(CalcState& state, int row);
using MenuInputHandler = bool (*)(CalcState& state, int row);  // true: refused
using MenuCalculateHandler = bool (*)(CalcState& state, int row);  // true: show the value
using MenuAction = void (*)(CalcState& state);
// Sets the INPUT and "=" indicators, which start from the current row's
// handlers.
using MenuIndicatorHandler = void (*)(const CalcState& state, bool& input, bool& calculate);

// A register of the record named by its byte offset; 0 (the validity
// marker) names none.
using MenuVariable = std::uint16_t;
constexpr MenuVariable NO_VARIABLE = 0;
#define MENU_VARIABLE(field) static_cast<MenuVariable>(offsetof(CalcState, field))
constexpr MenuVariable memory_variable(int d) {
    return static_cast<MenuVariable>(offsetof(CalcState, mem) + sizeof(PackedReal) * static_cast<std::size_t>(d));
}

// One item, written with designated initializers; what a row leaves out it
// has not (no label handler, no register, no value, no input, no "=").
struct MenuRow {
    TextId text = TextId::NONE;  // the label's text, or NONE when `label` builds it
    MenuLabelHandler label = nullptr;  // used when text is NONE
    MenuVariable variable = NO_VARIABLE;
    MenuGetHandler get = nullptr;
    MenuInputHandler input = nullptr;
    MenuCalculateHandler calculate = nullptr;
};

constexpr std::int8_t MENU_DECIMALS_AS_SET = -2;

// What the resets do for an application, given by its home menu's table.
struct MenuReset {
    // Its registers and flags back to their defaults. The full reset runs the
    // clear of every table of the catalogue (on a record it has zeroed, so
    // that a clear is also where an application's registers start).
    MenuAction clear = nullptr;
    // What only the full reset sets besides: values the application's own
    // reset row leaves as they are (P/YR and C/YR start at 12).
    MenuAction defaults = nullptr;
    // Its row in the reset menu, when ZENTRA_RESET_ROWS names the menu.
    MenuRow row = {};
    // The Reset key pressed in a menu of one of these kinds opens the reset
    // menu on this row (in any other, on the first row).
    std::span<const MenuKind> opened_from = {};
};

struct MenuTable {
    MenuKind kind;
    MenuEnterHandler on_enter = nullptr;
    MenuKeyHandler on_key = nullptr;
    std::span<const MenuRow> rows;
    // A screen's menu names the keys that open it or act for its application
    // from anywhere, and what they do; the key table hands each such key to
    // the menu of the catalogue that names it. Keys that act only while the
    // menu is current (Insert, Del) are named here too.
    std::span<const KeyCode> keys = {};
    KeyAction key_action = nullptr;
    MenuReset reset = {};
    // The value shows with this many decimals whatever the display's setting
    // (the program list's length.checksum), or as set (MENU_DECIMALS_AS_SET).
    std::int8_t decimals = MENU_DECIMALS_AS_SET;
    // Lights the INPUT and "=" indicators in its own way (the program editor).
    MenuIndicatorHandler indicators = nullptr;

    int count() const { return static_cast<int>(rows.size()); }
};

// The tables, actions and key hooks of the catalogue, each defined in its
// own file.
#define ZENTRA_MENU_DECLARATION(id, table) extern const MenuTable table;
ZENTRA_MENUS(ZENTRA_MENU_DECLARATION)
#undef ZENTRA_MENU_DECLARATION
#define ZENTRA_ACTION_DECLARATION(id, function) void function(CalcState& state);
ZENTRA_ACTIONS(ZENTRA_ACTION_DECLARATION)
#undef ZENTRA_ACTION_DECLARATION
#define ZENTRA_KEY_HOOK_DECLARATION(function) bool function(CalcState& state, KeyCode code);
ZENTRA_KEY_HOOKS(ZENTRA_KEY_HOOK_DECLARATION)
#undef ZENTRA_KEY_HOOK_DECLARATION

// The catalogue: the table of a menu and the confirmed action of an action
// (nullptr for none).
const MenuTable& menu_table(MenuId menu);
MenuAction menu_action(ActionId action);
// Every table of the catalogue, in its order.
std::span<const MenuTable* const> menu_catalogue();
// The key hooks, in their order: true when one of them took the key.
bool key_hooks_take(CalcState& state, KeyCode code);
// The menu of the catalogue whose `keys` name code, or nullptr.
const MenuTable* menu_for_key(KeyCode code);
// The current menu's key_action runs for code when the menu names it
// (Insert and Del, which act on the data editors' rows); false otherwise.
bool current_menu_key(CalcState& state, KeyCode code);

const MenuTable& current_table(const CalcState& state);
// The current row, or nullptr when menu_item lies outside the table.
const MenuRow* current_row(const CalcState& state);
MenuKind current_kind(const CalcState& state);

// Entering and leaving menus.
void menu_enter(CalcState& state, MenuId menu, bool remember, bool finish);
void menu_return(CalcState& state);
void menu_switch(CalcState& state, MenuId menu);
// The current row's label in the display language.
const char* item_label(const CalcState& state);
// Asks for confirmation: the next INPUT runs action, ON cancels it.
void confirm(CalcState& state, ActionId action, TextId question);
// Moves to the next (direction 0) or previous (1) row, wrapping; true while
// the move may repeat (not at the last row going down, the first going up).
bool menu_step(CalcState& state, int direction);

// A row's register.
PackedReal menu_variable_get(const CalcState& state, MenuVariable variable);
void menu_variable_set(CalcState& state, MenuVariable variable, PackedReal value);

// Standard item handlers.
PackedReal get_variable(CalcState& state, int row);
bool store_x(CalcState& state, int row);
bool store_nonnegative(CalcState& state, int row);
bool store_positive(CalcState& state, int row);
bool store_positive_integer(CalcState& state, int row);
bool store_above_minus_100(CalcState& state, int row);
bool store_date(CalcState& state, int row);

// A computed value as a row shows it: a failure becomes an invalid value
// carrying its code (so the display shows the label, ": " and the text),
// an infinity one carrying ERR_INF_RESULT.
PackedReal menu_result(const BcdReal& x, ErrorCode status);
// A whole number as a row value.
PackedReal menu_integer(std::int32_t n);

// 1 January 2008 as a date value (kind nibble 7, digits 1.012008): the day
// both date orders read the same, the dates' value after a reset.
constexpr PackedReal PACKED_JANUARY_1_2008 = packed_from_parts(PACKED_KIND_DATE, 0x101200800000, 0);

// The usual reset row's INPUT: the application's clear, then its message
// on the top line, then back to the menu the reset menu was entered from.
bool reset_row_done(CalcState& state, TextId message);
template <MenuAction Clear, TextId Message>
bool reset_and_return(CalcState& state, int) {
    Clear(state);
    return reset_row_done(state, Message);
}
