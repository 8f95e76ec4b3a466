// The resets of the applications whose front has no file of its own in
// apps/: their registers to the values a full reset gives them.
#include "resets/application_resets.h"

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
