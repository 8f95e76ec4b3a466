#include "core/calc_state.h"
#include "core/calc_state_repair.h"

#include <cstring>

#include "calc/entry.h"
#include "calc/evaluation.h"

namespace {

// 1 January 2008 as a date value (kind nibble 7, digits 1.012008): the day
// both date orders read the same.
constexpr PackedReal DATE_2008_01_01 = packed_from_parts(PACKED_KIND_DATE, 0x101200800000, 0);

void clear_prefixes_and_entry(CalcState& state) {
    state.current_menu = MENU_BASE;
    state.previous_menu = MENU_BASE;
    state.menu_item = 0;  // a row of the menu left behind may not exist in the base menu
    flag_clear(state, FLAG_SHIFT | FLAG_RCL | FLAG_STO | FLAG_TVM_SEQUENCE);
    state.last_x = PACKED_ZERO;
    // Both stacks empty even when an operator waits for its right operand,
    // where starting a new entry would keep the pending work.
    edit_clear(state, false);
    calc_finish(state);
    state.entry_state = ENTRY_MENU_VALUE;
}

}  // namespace

// The application resets, run by the full reset and by the reset menu; their
// menus and messages play no part here (each caller writes its own message).
void reset_tvm(CalcState& s) {
    s.tvm_n = s.tvm_iyr = s.tvm_pv = s.tvm_pmt = s.tvm_fv = PACKED_ZERO;
    flag_clear(s, FLAG_BEGIN);
    s.amort_periods = packed_small_int(12);
    s.amort_start = packed_small_int(1);
}
void reset_iconv(CalcState& s) {
    s.tvm_iyr = PACKED_ZERO;
    s.iconv_eff = PACKED_ZERO;
    if (flag_test(s, FLAG_TVM_CANADA)) s.tvm_cyr = packed_small_int(12);
    else s.tvm_pyr = packed_small_int(12);
}
void reset_bond(CalcState& s) {
    s.bond_settlement = s.bond_maturity = DATE_2008_01_01;
    s.bond_cpn = s.bond_yield = s.bond_price = PACKED_ZERO;
    s.bond_call = packed_small_int(100);
    flag_clear(s, FLAG_CAL_360);
    flag_set(s, FLAG_ANNUAL);
}
void reset_date(CalcState& s) {
    s.date_1 = s.date_2 = DATE_2008_01_01;
    s.date_days = PACKED_ZERO;
}
void reset_depreciation(CalcState& s) {
    s.depr_method = 0;
    s.depr_cost = s.depr_salvage = PACKED_ZERO;
    s.depr_life = s.depr_year = s.depr_start = packed_small_int(1);
    s.depr_factor = packed_small_int(200);
}
void reset_breakeven(CalcState& s) {
    s.brk_fixed = s.brk_cost = s.brk_price = s.brk_profit = s.brk_quantity = PACKED_ZERO;
}
void reset_pct_calc(CalcState& s) {
    s.pct_markup_price = s.pct_markup_cost = s.pct_old = s.pct_new = s.pct_change = PACKED_ZERO;
    s.pct_total = s.pct_part = s.pct_part_total = PACKED_ZERO;
    s.brk_cost = s.brk_price = PACKED_ZERO;
    s.pct_periods = packed_small_int(1);
}
void reset_memories(CalcState& s) {
    for (PackedReal& m : s.mem) m = PACKED_ZERO;
}
void reset_cash_flows(CalcState& s) {
    s.cf_count = 0;
    s.cf_inv_rate = s.cf_safe_rate = PACKED_ZERO;
    s.cf_per_year = packed_small_int(1);
}
void reset_statistics(CalcState& s) {
    s.stat_count = 0;
    s.stat_mode = 0;
    s.regression_model = 0;
    s.pred_x = s.pred_y = PACKED_ZERO;
}

int fix_digits_get(const CalcState& state) {
    const int n = packed_to_small_int(state.fix_digits, 2);
    return n >= -1 && n <= 11 ? n : 2;
}

void fix_digits_set(CalcState& state, int digits) {
    state.fix_digits = packed_small_int(digits);
}

void state_set_text(char* field, int size, const char* text) {
    if (size <= 0) return;
    const std::size_t length = std::strlen(text);
    const std::size_t n = length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

void state_start(CalcState& state) {
    if (state.validity_marker == STATE_VALID_MARKER - 1) {
        state.validity_marker = STATE_VALID_MARKER;
    } else if (state.validity_marker != STATE_VALID_MARKER) {
        state_full_reset(state, false);
    }
    clear_prefixes_and_entry(state);
    state.reserved_14 = 0;
    state.reg_x = state.reg_y = state.reg_z = state.reg_t = PACKED_ZERO;
}

void state_full_reset(CalcState& state, bool keep_hosted) {
    const bool was_hosted = flag_test(state, FLAG_HOSTED);
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    state.validity_marker = STATE_VALID_MARKER;
    state_start(state);

    reset_tvm(state);
    state.tvm_pyr = packed_small_int(12);
    state.tvm_cyr = packed_small_int(12);
    reset_iconv(state);
    reset_bond(state);
    reset_date(state);
    reset_depreciation(state);
    reset_breakeven(state);
    reset_pct_calc(state);
    reset_memories(state);
    reset_cash_flows(state);
    reset_statistics(state);

    state_set_text(state.message, MESSAGE_SIZE, "All Reset");
    state.contrast = 5;
    state.language = 0;
    state.op_mode = MODE_CHAIN;
    state.angle_mode = 1;
    flag_set(state, FLAG_THOUSANDS);
    fix_digits_set(state, 2);
    if (was_hosted && keep_hosted) flag_set(state, FLAG_HOSTED);
    state.data_capacity = DATA_AREA_SLOTS;
}

void state_reset_settings(CalcState& state) {
    clear_prefixes_and_entry(state);
    state.language = 0;
    state.op_mode = MODE_CHAIN;
    state.angle_mode = 1;
    flag_clear(state, FLAG_DATE_DMY | FLAG_CAL_360 | FLAG_DECIMAL_COMMA | FLAG_THOUSANDS);
    fix_digits_set(state, 2);
}

void state_after_load(CalcState& state) {
    // A damaged or foreign record must not send the core outside its arrays;
    // the state-file reader has repaired it already (and reported what), so
    // this finds nothing to do there, but any other loader is covered too.
    state_repair(state);
    state.current_menu = MENU_BASE;
    state.previous_menu = MENU_BASE;
    state.menu_item = 0;
    state.pending_action = ACTION_NONE;
}
