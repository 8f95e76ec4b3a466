#pragma once
// The menu tables of the catalogue and the actions that wait for
// confirmation, each defined beside the code of its screen.
#include "menus/menu.h"

extern const MenuTable BASE_MENU;           // menu_base.cpp
extern const MenuTable MEMORY_MENU;         // menu_memory.cpp
extern const MenuTable RESET_MENU;          // reset_menu.cpp
extern const MenuTable POWER_ON_TEXT_MENU;  // reset_power_on_text.cpp
extern const MenuTable MATH_MENU;           // menu_math.cpp
extern const MenuTable TRIGONOMETRY_MENU;
extern const MenuTable HYPERBOLIC_MENU;
extern const MenuTable PROBABILITY_MENU;
extern const MenuTable MODE_MENU;       // menu_mode.cpp
extern const MenuTable SELF_TEST_MENU;  // menu_self_test.cpp

// Rows that the memory and reset menus share (menu_memory.cpp): the counts
// of cash flows, statistics points and program bytes, and the questions
// before deleting them.
PackedReal get_cash_flow_count(CalcState& state, int row);
PackedReal get_point_count(CalcState& state, int row);
PackedReal get_program_bytes(CalcState& state, int row);
bool ask_delete_cash_flows(CalcState& state, int row);
bool ask_delete_statistics(CalcState& state, int row);
bool ask_delete_programs(CalcState& state, int row);

// Confirmed actions (reset_menu.cpp).
void action_delete_cash_flows(CalcState& state);
void action_delete_statistics(CalcState& state);
void action_delete_programs(CalcState& state);
void action_reset_all(CalcState& state);

// The Mode menu's language row, where Insert opens the power-on text editor.
constexpr int MODE_LANGUAGE_ROW = 6;
