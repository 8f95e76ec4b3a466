// The memory menu (kind 1, the Memory key): the ten memories, then the
// counters of the cash flows, the statistics points and the program memory,
// each of which INPUT offers to clear, and the free room of the shared data
// area. Its row in the reset menu clears the ten memories.
#include "memory/memory_counts.h"
#include "memory/memory_rows.h"
#include "core/key_codes.h"

namespace {

PackedReal get_free_pairs(CalcState& state, int) { return menu_integer(data_free_pairs(state)); }

constexpr MenuRow memory_row(int d) {
    // "Mem 1" ... "Mem 9", "Mem 0" are consecutive texts.
    return {.text = d == 0 ? TextId::MEM_0 : text_after(TextId::MEM_1, d - 1),
            .variable = memory_variable(d),
            .get = get_variable,
            .input = store_x};
}

constexpr MenuRow MEMORY_ROWS[] = {
    memory_row(1),       memory_row(2),
    memory_row(3),       memory_row(4),
    memory_row(5),       memory_row(6),
    memory_row(7),       memory_row(8),
    memory_row(9),       memory_row(0),
    CASH_FLOW_COUNT_ROW, STATISTICS_COUNT_ROW,
    PROGRAM_BYTES_ROW,   {.text = TextId::MEMORY, .get = get_free_pairs},
};

void reset_memories(CalcState& state) {
    for (PackedReal& m : state.mem) m = PACKED_ZERO;
}

void open_memory_menu(CalcState& state, KeyCode) { menu_enter(state, MenuId::MEMORY, true, true); }

constexpr KeyCode MEMORY_KEYS[] = {KEY_MEMORY};

}  // namespace

PackedReal get_cash_flow_count(CalcState& state, int) { return menu_integer(state.cf_count); }
PackedReal get_point_count(CalcState& state, int) { return menu_integer(state.stat_count); }
PackedReal get_program_bytes(CalcState& state, int) { return menu_integer(program_bytes_used(state)); }

bool ask_delete_cash_flows(CalcState& state, int) {
    confirm(state, ActionId::DELETE_CASH_FLOWS, TextId::ASK_DELETE_CASH_FLOWS);
    return false;
}
bool ask_delete_statistics(CalcState& state, int) {
    confirm(state, ActionId::DELETE_STATISTICS, TextId::ASK_DELETE_DATA);
    return false;
}
bool ask_delete_programs(CalcState& state, int) {
    confirm(state, ActionId::DELETE_PROGRAMS, TextId::ASK_DELETE_PROGRAMS);
    return false;
}

const MenuTable MEMORY_MENU{
    .kind = MenuKind::MEMORY,
    .rows = MEMORY_ROWS,
    .keys = MEMORY_KEYS,
    .key_action = open_memory_menu,
    .reset = {.clear = reset_memories,
              .row = {.text = TextId::MEMORIES, .input = reset_and_return<reset_memories, TextId::MEMORY_RESET>}}};
