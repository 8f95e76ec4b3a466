// The memory menu (kind 1): the ten memories, then the counters of the cash
// flows, the statistics points and the program memory, each of which INPUT
// offers to clear, and the free room of the shared data area.
#include "memory/memory_settings.h"
#include "menus/menu_tables.h"

namespace {

PackedReal get_free_pairs(CalcState& state, int) { return menu_integer(data_free_pairs(state)); }

constexpr MenuRow memory_row(int d) {
    // "Mem 1" is text -6 ... "Mem 9" -14, "Mem 0" -15.
    return {d == 0 ? -15 : -5 - d, nullptr, memory_variable(d), get_variable, store_x, nullptr};
}

constexpr MenuRow MEMORY_ROWS[] = {
    memory_row(1), memory_row(2), memory_row(3), memory_row(4), memory_row(5),
    memory_row(6), memory_row(7), memory_row(8), memory_row(9), memory_row(0),
    {-16, nullptr, NO_VARIABLE, get_cash_flow_count, ask_delete_cash_flows, nullptr},  // "Cash Flow"
    {-17, nullptr, NO_VARIABLE, get_point_count, ask_delete_statistics, nullptr},      // "Stats"
    {-18, nullptr, NO_VARIABLE, get_program_bytes, ask_delete_programs, nullptr},      // "Prgm"
    {-19, nullptr, NO_VARIABLE, get_free_pairs, nullptr, nullptr},                     // "Memory"
};

}  // namespace

PackedReal get_cash_flow_count(CalcState& state, int) { return menu_integer(state.cf_count); }
PackedReal get_point_count(CalcState& state, int) { return menu_integer(state.stat_count); }
PackedReal get_program_bytes(CalcState& state, int) { return menu_integer(program_bytes_used(state)); }

bool ask_delete_cash_flows(CalcState& state, int) {
    confirm(state, ACTION_DELETE_CASH_FLOWS, -29);  // "Del.CF?"
    return false;
}
bool ask_delete_statistics(CalcState& state, int) {
    confirm(state, ACTION_DELETE_STATISTICS, -30);  // "Del.Data?"
    return false;
}
bool ask_delete_programs(CalcState& state, int) {
    confirm(state, ACTION_DELETE_PROGRAMS, -31);  // "Del.Prgm?"
    return false;
}

const MenuTable MEMORY_MENU{MENU_KIND_MEMORY, nullptr, nullptr, 14, MEMORY_ROWS};
