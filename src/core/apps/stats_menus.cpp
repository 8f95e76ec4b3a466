// The statistics menus' shared pieces: the items through the data pool, the
// data modes' columns, and the result registers.
#include "apps/stats_menus.h"

#include "data/data_pool.h"
#include "data/list_editor.h"

StatData stat_items(const CalcState& state) { return pool_statistics(state); }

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
    return list_editor_open_instead(state, menu_id(state.current_menu), MenuId::STATISTICS_LIST);
}
