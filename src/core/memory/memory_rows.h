#pragma once
// Rows that the memory and reset menus share (memory/menu_memory.cpp): the
// counts of cash flows, statistics points and program bytes, and the
// questions before deleting them.
#include "menus/menu.h"

PackedReal get_cash_flow_count(CalcState& state, int row);
PackedReal get_point_count(CalcState& state, int row);
PackedReal get_program_bytes(CalcState& state, int row);
bool ask_delete_cash_flows(CalcState& state, int row);
bool ask_delete_statistics(CalcState& state, int row);
bool ask_delete_programs(CalcState& state, int row);
