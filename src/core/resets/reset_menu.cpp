// The reset menu (kind 2): one row per application and for the memories,
// the programs and everything. The Reset key opens it on the row of the
// menu it was pressed in. Resets that lose data ask for confirmation first.
#include "resets/reset_menu.h"

#include "core/display.h"
#include "menus/menu_tables.h"
#include "texts/texts.h"
#include "decimal/bcd_convert.h"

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
template <void (*Reset)(CalcState&), int TextId>
bool reset_and_return(CalcState& state, int) {
    Reset(state);
    set_message(state, TextId);
    menu_return(state);
    return false;
}

// "TVMclr P/YR=" and P/YR in all digits with the radix mark in use.
void tvm_message(CalcState& state) {
    char text[MESSAGE_SIZE];
    state_set_text(text, MESSAGE_SIZE, text_lookup(state, -32));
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
    if (current_kind(state) == MENU_KIND_AMORTIZATION) menu_return(state);
    return false;
}

bool reset_black_scholes_row(CalcState& state, int) {
    state.bs_stock = state.bs_strike = state.bs_rate = PACKED_ZERO;
    state.bs_time = state.bs_volatility = state.bs_dividend = PACKED_ZERO;
    state.results[0] = state.results[1] = PACKED_ZERO;
    return false;
}

bool ask_all(CalcState& state, int) {
    confirm(state, ACTION_RESET_ALL, -39);  // "Del.All?"
    return false;
}

constexpr MenuRow RESET_MENU_ROWS[RESET_ROWS] = {
    {-20, nullptr, NO_VARIABLE, nullptr, reset_tvm_row, nullptr},             // "TVM"
    {-21, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_iconv, -33>, nullptr},           // "IConv"
    {-16, nullptr, NO_VARIABLE, get_cash_flow_count, ask_delete_cash_flows, nullptr},  // "Cash Flow"
    {-17, nullptr, NO_VARIABLE, get_point_count, ask_delete_statistics, nullptr},      // "Stats"
    {-22, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_bond, -34>, nullptr},             // "Bond"
    {-23, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_date, -35>, nullptr},             // "Date"
    {-24, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_depreciation, -36>, nullptr},     // "Depreciation"
    {-25, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_breakeven, -37>, nullptr},        // "BrkEven"
    {-26, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_pct_calc, -40>, nullptr},         // "%Calc"
    {-27, nullptr, NO_VARIABLE, nullptr, reset_and_return<reset_memories, -38>, nullptr},         // "Mem. 0-9"
    {-228, nullptr, NO_VARIABLE, nullptr, reset_black_scholes_row, nullptr},  // "Black-Sholes"
    {-18, nullptr, NO_VARIABLE, get_program_bytes, ask_delete_programs, nullptr},    // "Prgm"
    {-28, nullptr, NO_VARIABLE, nullptr, ask_all, nullptr},                   // "All"
};

}  // namespace

int reset_first_row(int kind) {
    switch (kind) {
        case MENU_KIND_ICONV: return ROW_ICONV;
        case MENU_KIND_IRR:
        case MENU_KIND_NPV:
        case MENU_KIND_CASH_FLOW_EDITOR: return ROW_CASH_FLOW;
        case MENU_KIND_STATS_EDITOR:
        case MENU_KIND_STATS:
        case MENU_KIND_STATS_RESULTS:
        case MENU_KIND_PREDICTIONS:
        case MENU_KIND_SUMS: return ROW_STATS;
        case MENU_KIND_BOND: return ROW_BOND;
        case MENU_KIND_DATE: return ROW_DATE;
        case MENU_KIND_DEPRECIATION: return ROW_DEPRECIATION;
        case MENU_KIND_BREAKEVEN: return ROW_BREAKEVEN;
        case MENU_KIND_PERCENT: return ROW_PCT_CALC;
        case MENU_KIND_BLACK_SCHOLES: return ROW_BLACK_SCHOLES;
        case MENU_KIND_PROGRAM_LIST: return ROW_PROGRAMS;
        default: return ROW_TVM;
    }
}

const MenuTable RESET_MENU{MENU_KIND_RESET, nullptr, nullptr, RESET_ROWS, RESET_MENU_ROWS};

void reset_menu_open(CalcState& state) {
    menu_enter(state, MENU_RESET, true, true);
    if (state.current_menu != MENU_RESET) return;
    int row = reset_first_row(menu_table(state.previous_menu).kind);
    if (flag_test(state, FLAG_RCL | FLAG_STO)) row = ROW_MEMORIES;
    state.menu_item = static_cast<std::uint8_t>(row);
}

void action_delete_cash_flows(CalcState& state) { reset_cash_flows(state); }

void action_delete_statistics(CalcState& state) { reset_statistics(state); }

void action_delete_programs(CalcState& state) {
    for (std::uint16_t& start : state.prgm_start) start = 0;
    state.prgm_selected = 0;
    state.message[0] = '\0';
}

void action_reset_all(CalcState& state) { state_full_reset(state, true); }
