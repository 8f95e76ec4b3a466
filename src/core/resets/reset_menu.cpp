// The reset menu (kind 2): one row per application and for the memories,
// the programs and everything. The Reset key opens it on the row of the
// menu it was pressed in. Resets that lose data ask for confirmation first.
#include "resets/reset_menu.h"

#include <iterator>

#include "decimal/bcd_convert.h"
#include "memory/memory_rows.h"
#include "resets/application_resets.h"
#include "texts/texts.h"

namespace {

enum ResetRow : int {
    ROW_TVM,
    ROW_ICONV,
    ROW_CASH_FLOW,
    ROW_STATS,
    ROW_BOND,
    ROW_DATE,
    ROW_DEPRECIATION,
    ROW_BREAKEVEN,
    ROW_PCT_CALC,
    ROW_MEMORIES,
    ROW_BLACK_SCHOLES,
    ROW_PROGRAMS,
    ROW_ALL,
    RESET_ROWS,
};

// The resets that clear their registers, say so and return to the menu the
// reset menu was entered from.
template <void (*Reset)(CalcState&), TextId Message>
bool reset_and_return(CalcState& state, int) {
    Reset(state);
    set_message(state, Message);
    menu_return(state);
    return false;
}

// "TVMclr P/YR=" and P/YR in all digits with the radix mark in use.
void tvm_message(CalcState& state) {
    char text[MESSAGE_SIZE];
    state_set_text(text, MESSAGE_SIZE, text_lookup(state, TextId::TVM_CLEARED));
    char number[24];
    const std::uint32_t mark = flag_test(state, FLAG_DECIMAL_COMMA) ? ',' : '.';
    const std::uint32_t chars = mark | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
    const std::uint32_t limits = 12u | 15u << 8;
    if (bcd_format(bcd_unpack(state.tvm_pyr), number, chars, limits, BCD_FMT_ALL) == nullptr) number[0] = '\0';
    int at = 0;
    while (text[at] != '\0') ++at;
    for (int i = 0; number[i] != '\0' && at < MESSAGE_SIZE - 1; ++i) text[at++] = number[i];
    text[at] = '\0';
    set_message(state, text);
}

bool reset_tvm_row(CalcState& state, int) {
    reset_tvm(state);
    tvm_message(state);
    menu_return(state);
    // The amortization and P/YR menus belong to TVM: leave them too.
    if (current_kind(state) == MenuKind::AMORTIZATION) menu_return(state);
    return false;
}

// The option menu's reset says nothing and leaves the reset menu open.
bool reset_black_scholes_row(CalcState& state, int) {
    reset_black_scholes(state);
    return false;
}

bool ask_all(CalcState& state, int) {
    confirm(state, ActionId::RESET_ALL, TextId::ASK_DELETE_ALL);
    return false;
}

constexpr MenuRow RESET_MENU_ROWS[] = {
    {.text = TextId::TVM, .input = reset_tvm_row},
    {.text = TextId::ICONV, .input = reset_and_return<reset_iconv, TextId::ICONV_RESET>},
    {.text = TextId::CASH_FLOW, .get = get_cash_flow_count, .input = ask_delete_cash_flows},
    {.text = TextId::STATS, .get = get_point_count, .input = ask_delete_statistics},
    {.text = TextId::BOND, .input = reset_and_return<reset_bond, TextId::BOND_RESET>},
    {.text = TextId::DATE, .input = reset_and_return<reset_date, TextId::DATE_RESET>},
    {.text = TextId::DEPRECIATION, .input = reset_and_return<reset_depreciation, TextId::DEPRECIATION_RESET>},
    {.text = TextId::BRKEVEN, .input = reset_and_return<reset_breakeven, TextId::BREAKEVEN_RESET>},
    {.text = TextId::PCT_CALC, .input = reset_and_return<reset_pct_calc, TextId::PCT_CALC_RESET>},
    {.text = TextId::MEMORIES, .input = reset_and_return<reset_memories, TextId::MEMORY_RESET>},
    {.text = TextId::BLACK_SCHOLES, .input = reset_black_scholes_row},
    {.text = TextId::PRGM, .get = get_program_bytes, .input = ask_delete_programs},
    {.text = TextId::ALL, .input = ask_all},
};

static_assert(std::size(RESET_MENU_ROWS) == RESET_ROWS);

}  // namespace

int reset_first_row(MenuKind kind) {
    switch (kind) {
        case MenuKind::ICONV: return ROW_ICONV;
        case MenuKind::IRR:
        case MenuKind::NPV:
        case MenuKind::CASH_FLOW_EDITOR: return ROW_CASH_FLOW;
        case MenuKind::STATS_EDITOR:
        case MenuKind::STATS:
        case MenuKind::STATS_RESULTS:
        case MenuKind::PREDICTIONS:
        case MenuKind::SUMS: return ROW_STATS;
        case MenuKind::BOND: return ROW_BOND;
        case MenuKind::DATE: return ROW_DATE;
        case MenuKind::DEPRECIATION: return ROW_DEPRECIATION;
        case MenuKind::BREAKEVEN: return ROW_BREAKEVEN;
        case MenuKind::PERCENT: return ROW_PCT_CALC;
        case MenuKind::BLACK_SCHOLES: return ROW_BLACK_SCHOLES;
        case MenuKind::PROGRAM_LIST: return ROW_PROGRAMS;
        default: return ROW_TVM;
    }
}

const MenuTable RESET_MENU{.kind = MenuKind::RESET, .rows = RESET_MENU_ROWS};

void reset_menu_open(CalcState& state) {
    menu_enter(state, MenuId::RESET, true, true);
    if (!in_menu(state, MenuId::RESET)) return;
    int row = reset_first_row(menu_table(menu_id(state.previous_menu)).kind);
    if (flag_test(state, FLAG_RCL | FLAG_STO)) row = ROW_MEMORIES;
    state.menu_item = static_cast<std::uint8_t>(row);
}

void action_delete_cash_flows(CalcState& state) { reset_cash_flows(state); }

void action_delete_statistics(CalcState& state) { reset_statistics(state); }

void action_delete_programs(CalcState& state) {
    for (std::uint16_t& start : state.prgm_start) start = 0;
    state.prgm_selected = 0;
    state.prgm_step = PRGM_STEP_NONE;  // nothing is left to go on with
    state.message[0] = '\0';
}

void action_reset_all(CalcState& state) { state_full_reset(state, true); }
