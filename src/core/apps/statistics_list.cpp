// The statistics list editor (Data key): the items of the statistics data,
// kept in the data pool from its top slot downward, one value at a time.
// The first value of item k is labelled "X(k)", the second "Y(k)", or "F(k)"
// in "1 Freq" mode, where it must be a whole number above zero, k counted
// from 1. New items are two zeros. STO Data and RCL Data reach the item
// values through Mem 0.
#include "data/list_editor.h"
#include "memory/memory_rows.h"

namespace {

bool frequency_refused(const CalcState& state, const BcdReal& value) {
    return state.stat_mode == STAT_MODE_ONE_FREQ && !is_positive_integer(value);
}

const char* second_prefix(const CalcState& state) {
    switch (state.stat_mode) {
        case STAT_MODE_ONE_FREQ: return "F(";
        case STAT_MODE_ONE_WEIGHT: return "W(";
        default: return "Y(";
    }
}

void value_label(const CalcState& state, int element, char* out) {
    list_label_text(out, element % 2 == 0 ? "X(" : second_prefix(state), element / 2 + 1);
}

constexpr ListEditor EDITOR{
    .list = PoolList::STATISTICS,
    .menu = MenuId::STATISTICS_LIST,
    .new_first = PACKED_ZERO,
    .new_second = PACKED_ZERO,
    .second_refused = frequency_refused,
    .label = value_label,
};

constexpr KeyCode KEYS[] = {KEY_DATA, KEY_INSERT, KEY_DEL};

// The statistics menus open the reset menu on this row; it asks "Del.Data?"
// before it clears.
constexpr MenuKind RESET_FROM[] = {MenuKind::STATS_EDITOR, MenuKind::STATS, MenuKind::STATS_RESULTS,
                                   MenuKind::PREDICTIONS, MenuKind::SUMS};

}  // namespace

// The confirmed deletion of the statistics data (ActionId::DELETE_STATISTICS).
void reset_statistics(CalcState& state) {
    state.stat_count = 0;
    state.stat_mode = STAT_MODE_TWO_VARS;
    state.regression_model = 0;
    state.pred_x = state.pred_y = PACKED_ZERO;
}

constinit const MenuTable STATISTICS_LIST_MENU = ListEditorMenu<EDITOR>::table(
    MenuKind::STATS_EDITOR, KEYS, {.clear = reset_statistics, .row = STATISTICS_COUNT_ROW, .opened_from = RESET_FROM});
