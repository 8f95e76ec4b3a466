// "Quartiles" of the statistics menu: minimum, first quartile, median,
// third quartile and maximum of X and, with two variables, of Y (sorted
// apart from X), computed on entering and kept in the result registers in
// the order of the rows. In "1 Freq" each X counts as often as its
// frequency says; the one-variable layout has the five X rows only.
#include "apps/stats_menus.h"
#include "stats/stat_quartiles.h"
#include "menus/menu.h"

namespace {

constexpr int SUMMARY_SIZE = 5;  // minimum, Q1, median, Q3, maximum
constexpr int X_FIRST = 0;  // X Min .. X Max in results 0..4
constexpr int Y_FIRST = X_FIRST + SUMMARY_SIZE;  // Y Min .. Y Max in results 5..9

void store_summary(CalcState& state, int first, StatColumn column) {
    StatQuartiles q;
    const ErrorCode status = statQuartiles(stat_items(state), column, q);
    const BcdReal values[SUMMARY_SIZE] = {q.min, q.q1, q.median, q.q3, q.max};
    for (int i = 0; i < SUMMARY_SIZE; ++i) state.results[first + i] = menu_result(values[i], status);
}

ErrorCode quartiles_enter(CalcState& state) {
    if (stat_one_variable(state)) {
        store_summary(state, X_FIRST, stat_one_variable_column(state));
        state.current_menu = menu_slot(MenuId::QUARTILES_ONE_VAR);
    } else {
        store_summary(state, X_FIRST, STAT_COLUMN_X);
        store_summary(state, Y_FIRST, STAT_COLUMN_SECOND);
        state.current_menu = menu_slot(MenuId::QUARTILES);
    }
    return ERR_NONE;
}

constexpr MenuRow TWO_VARIABLE_ROWS[] = {
    {.text = TextId::X_MIN, .variable = result_variable(X_FIRST), .get = get_variable},
    {.text = TextId::X_Q1, .variable = result_variable(X_FIRST + 1), .get = get_variable},
    {.text = TextId::X_MEDIAN, .variable = result_variable(X_FIRST + 2), .get = get_variable},
    {.text = TextId::X_Q3, .variable = result_variable(X_FIRST + 3), .get = get_variable},
    {.text = TextId::X_MAX, .variable = result_variable(X_FIRST + 4), .get = get_variable},
    {.text = TextId::Y_MIN, .variable = result_variable(Y_FIRST), .get = get_variable},
    {.text = TextId::Y_Q1, .variable = result_variable(Y_FIRST + 1), .get = get_variable},
    {.text = TextId::Y_MEDIAN, .variable = result_variable(Y_FIRST + 2), .get = get_variable},
    {.text = TextId::Y_Q3, .variable = result_variable(Y_FIRST + 3), .get = get_variable},
    {.text = TextId::Y_MAX, .variable = result_variable(Y_FIRST + 4), .get = get_variable},
};

// The X rows.
constexpr auto ONE_VARIABLE_ROWS = std::span(TWO_VARIABLE_ROWS).first<SUMMARY_SIZE>();

}  // namespace

const MenuTable QUARTILES_MENU{.kind = MenuKind::STATS_RESULTS, .on_enter = quartiles_enter, .rows = TWO_VARIABLE_ROWS};
const MenuTable QUARTILES_ONE_VAR_MENU{
    .kind = MenuKind::STATS_RESULTS, .on_enter = quartiles_enter, .rows = ONE_VARIABLE_ROWS};
