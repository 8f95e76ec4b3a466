#pragma once
// Menus: every screen other than plain arithmetic is a static MenuTable, a
// header and a list of rows, each row a label with handlers for showing,
// storing and computing its value. CalcState names the current, previous
// and pending things by small indices into the catalogue (menu_catalogue.cpp),
// never by pointers, because those slots are saved with the record.
#include <cstddef>
#include <cstdint>

#include "core/calc_state.h"
#include "decimal/bcd_real.h"

// Menu kinds: code tests them where a kind behaves specially.
constexpr int MENU_KIND_BASE = 0;
constexpr int MENU_KIND_MEMORY = 1;
constexpr int MENU_KIND_RESET = 2;  // also the power-on text editor
constexpr int MENU_KIND_FUNCTION_LIST = 3;
constexpr int MENU_KIND_MODE = 4;
constexpr int MENU_KIND_DATE = 5;
constexpr int MENU_KIND_IRR = 6;
constexpr int MENU_KIND_NPV = 7;
constexpr int MENU_KIND_ICONV = 8;
constexpr int MENU_KIND_BREAKEVEN = 9;
constexpr int MENU_KIND_PERCENT = 10;
constexpr int MENU_KIND_CASH_FLOW_EDITOR = 11;
constexpr int MENU_KIND_STATS_EDITOR = 12;
constexpr int MENU_KIND_STATS = 13;
constexpr int MENU_KIND_STATS_RESULTS = 14;
constexpr int MENU_KIND_PREDICTIONS = 15;
constexpr int MENU_KIND_SUMS = 16;
constexpr int MENU_KIND_DEPRECIATION = 17;
constexpr int MENU_KIND_BOND = 18;
constexpr int MENU_KIND_AMORTIZATION = 19;  // also P/YR and C/YR
constexpr int MENU_KIND_SELF_TEST = 20;
constexpr int MENU_KIND_BLACK_SCHOLES = 21;
constexpr int MENU_KIND_PROGRAM_LIST = 23;
constexpr int MENU_KIND_PROGRAM_EDITOR = 24;

// Menus of the catalogue (values of current_menu and previous_menu).
// MENU_BASE (0) is defined with the record. Each application adds its menu
// here and in the catalogue's table.
constexpr std::uint32_t MENU_MEMORY = 1;
constexpr std::uint32_t MENU_RESET = 2;
constexpr std::uint32_t MENU_POWER_ON_TEXT = 3;
constexpr std::uint32_t MENU_MATH = 4;
constexpr std::uint32_t MENU_TRIGONOMETRY = 5;
constexpr std::uint32_t MENU_HYPERBOLIC = 6;
constexpr std::uint32_t MENU_PROBABILITY = 7;
constexpr std::uint32_t MENU_MODE = 8;
constexpr std::uint32_t MENU_SELF_TEST = 9;
constexpr std::uint32_t MENU_COUNT = 10;

// Actions waiting for confirmation (values of pending_action; ACTION_NONE is 0).
constexpr std::uint32_t ACTION_DELETE_CASH_FLOWS = 1;
constexpr std::uint32_t ACTION_DELETE_STATISTICS = 2;
constexpr std::uint32_t ACTION_DELETE_PROGRAMS = 3;
constexpr std::uint32_t ACTION_RESET_ALL = 4;
constexpr std::uint32_t ACTION_COUNT = 5;

// Handlers. row is the index of the row in its table.
using MenuEnterHandler = ErrorCode (*)(CalcState& state);
// Up (direction 1) and Down (0); true when it took the key, with *repeat
// saying whether the key may repeat while held.
using MenuKeyHandler = bool (*)(CalcState& state, int direction, bool* repeat);
// A label built from the state; the text lives in static data or in the record.
using MenuLabelHandler = const char* (*)(const CalcState& state, int row);
using MenuGetHandler = PackedReal (*)(CalcState& state, int row);
using MenuInputHandler = bool (*)(CalcState& state, int row);      // true: refused
using MenuCalculateHandler = bool (*)(CalcState& state, int row);  // true: show the value
using MenuAction = void (*)(CalcState& state);

// A register of the record named by its byte offset; 0 (the validity
// marker) names none.
using MenuVariable = std::uint16_t;
constexpr MenuVariable NO_VARIABLE = 0;
#define MENU_VARIABLE(field) static_cast<MenuVariable>(offsetof(CalcState, field))
constexpr MenuVariable memory_variable(int d) {
    return static_cast<MenuVariable>(offsetof(CalcState, mem) + sizeof(PackedReal) * d);
}

struct MenuRow {
    int label_id;            // a negative text id; 0 when label gives the text
    MenuLabelHandler label;  // used when label_id is 0
    MenuVariable variable;
    MenuGetHandler get;
    MenuInputHandler input;
    MenuCalculateHandler calculate;
};

struct MenuTable {
    int kind;
    MenuEnterHandler on_enter;
    MenuKeyHandler on_key;
    int count;
    const MenuRow* rows;
};

// The catalogue: the table of a menu index (the base menu for an unknown
// index) and the confirmed action of an action index (nullptr for none).
const MenuTable& menu_table(std::uint32_t menu);
MenuAction menu_action(std::uint32_t action);

const MenuTable& current_table(const CalcState& state);
// The current row, or nullptr when menu_item lies outside the table.
const MenuRow* current_row(const CalcState& state);
int current_kind(const CalcState& state);

// Entering and leaving menus.
void menu_enter(CalcState& state, std::uint32_t menu, bool remember, bool finish);
void menu_return(CalcState& state);
void menu_switch(CalcState& state, std::uint32_t menu);
// The current row's label in the display language.
const char* item_label(const CalcState& state);
// Asks for confirmation: the next INPUT runs action, ON cancels it.
void confirm(CalcState& state, std::uint32_t action, int text_id);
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

// Function lists (Math): opening on the shown value, and the keys pressed
// while one is current (true when the key ends there).
void math_open(CalcState& state);
bool function_list_key(CalcState& state, int code);
