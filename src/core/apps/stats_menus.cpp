#include "apps/stats_menus.h"

// The items sit from the pool's high end downward whatever data_capacity
// says (a loaded record's capacity is repaired to the pool's size), and
// stat_data cuts a count the pool cannot hold.
StatData stat_items(const CalcState& state) {
    return stat_data(state.data_area, DATA_AREA_SLOTS, state.stat_count);
}

bool stat_one_variable(const CalcState& state) { return state.stat_mode != STAT_MODE_TWO_VARS; }

StatColumn stat_one_variable_column(const CalcState& state) {
    switch (state.stat_mode) {
        case STAT_MODE_ONE_FREQ: return STAT_COLUMN_X_BY_FREQUENCY;
        case STAT_MODE_ONE_WEIGHT: return STAT_COLUMN_XY;
        default: return STAT_COLUMN_X;
    }
}

void store_result(CalcState& state, int k, const StatResult& r) {
    if (k < 0 || k >= RESULT_COUNT) return;
    state.results[k] = menu_result(r.value, r.status);
}

ErrorCode stat_open_editor_instead(CalcState& state) {
    menu_enter(state, MenuId::BASE, false, false);
    return static_cast<ErrorCode>(state.error);
}
