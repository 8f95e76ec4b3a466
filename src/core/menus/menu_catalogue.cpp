// The catalogue of menus and confirmed actions: the one place where a menu
// index of the record becomes a table. An application adds its menu index in
// menu.h and its table here.
#include "menus/menu.h"
#include "menus/menu_tables.h"

namespace {

constexpr const MenuTable* CATALOGUE[MENU_COUNT] = {
    &BASE_MENU,              // MENU_BASE
    &MEMORY_MENU,            // MENU_MEMORY
    &RESET_MENU,             // MENU_RESET
    &POWER_ON_TEXT_MENU,     // MENU_POWER_ON_TEXT
    &MATH_MENU,              // MENU_MATH
    &TRIGONOMETRY_MENU,      // MENU_TRIGONOMETRY
    &HYPERBOLIC_MENU,        // MENU_HYPERBOLIC
    &PROBABILITY_MENU,       // MENU_PROBABILITY
    &MODE_MENU,              // MENU_MODE
    &SELF_TEST_MENU,         // MENU_SELF_TEST
};

constexpr MenuAction ACTIONS[ACTION_COUNT] = {
    nullptr,                  // ACTION_NONE
    action_delete_cash_flows,  // ACTION_DELETE_CASH_FLOWS
    action_delete_statistics,  // ACTION_DELETE_STATISTICS
    action_delete_programs,    // ACTION_DELETE_PROGRAMS
    action_reset_all,          // ACTION_RESET_ALL
};

}  // namespace

const MenuTable& menu_table(std::uint32_t menu) {
    return *CATALOGUE[menu < MENU_COUNT ? menu : MENU_BASE];
}

MenuAction menu_action(std::uint32_t action) { return action < ACTION_COUNT ? ACTIONS[action] : nullptr; }
