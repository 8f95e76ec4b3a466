#pragma once
// Rows that the memory menu shares with the reset menu (defined in
// memory/menu_memory.cpp): the counts of cash flows, statistics points and
// program bytes, whose INPUT asks before deleting them.
#include "menus/menu.h"

PackedReal get_cash_flow_count(CalcState& state, int row);
PackedReal get_point_count(CalcState& state, int row);
PackedReal get_program_bytes(CalcState& state, int row);
bool ask_delete_cash_flows(CalcState& state, int row);
bool ask_delete_statistics(CalcState& state, int row);
bool ask_delete_programs(CalcState& state, int row);

constexpr MenuRow CASH_FLOW_COUNT_ROW{
    .text = TextId::CASH_FLOW, .get = get_cash_flow_count, .input = ask_delete_cash_flows};
constexpr MenuRow STATISTICS_COUNT_ROW{.text = TextId::STATS, .get = get_point_count, .input = ask_delete_statistics};
constexpr MenuRow PROGRAM_BYTES_ROW{.text = TextId::PRGM, .get = get_program_bytes, .input = ask_delete_programs};
