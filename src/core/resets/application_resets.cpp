// The resets of the applications whose front has no file of its own in
// apps/: their registers to the values a full reset gives them.
#include "resets/application_resets.h"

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
    s.bond_settlement = s.bond_maturity = PACKED_JANUARY_1_2008;
    s.bond_cpn = s.bond_yield = s.bond_price = PACKED_ZERO;
    s.bond_call = packed_small_int(100);
    flag_clear(s, FLAG_CAL_360);
    flag_set(s, FLAG_ANNUAL);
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
