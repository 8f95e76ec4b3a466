// "Sums" of the statistics menu: the sums of the values, of their squares
// and, with two variables, of the products X*Y, computed on entering and
// kept in the result registers in the order of the rows. In "1 Freq" each X
// counts as often as its frequency says.
#include "apps/stats_menus.h"
#include "menus/menu.h"

namespace {

constexpr unsigned WANTED = STAT_WANT_SUM | STAT_WANT_SUM_SQUARES;

enum TwoVarResult : int { SUM_X, SUM_Y, SUM_X2, SUM_Y2, SUM_XY };
enum OneVarResult : int { ONE_SUM, ONE_SUM_SQUARES };

void compute_two_variables(CalcState& state) {
    const StatData data = stat_items(state);
    StatSummary x, y, xy;
    statSummary(data, STAT_COLUMN_X, WANTED, x);
    statSummary(data, STAT_COLUMN_SECOND, WANTED, y);
    statSummary(data, STAT_COLUMN_XY, STAT_WANT_SUM, xy);
    store_result(state, SUM_X, x.sum);
    store_result(state, SUM_Y, y.sum);
    store_result(state, SUM_X2, x.sum_squares);
    store_result(state, SUM_Y2, y.sum_squares);
    store_result(state, SUM_XY, xy.sum);
}

void compute_one_variable(CalcState& state) {
    StatSummary x;
    statSummary(stat_items(state), stat_one_variable_column(state), WANTED, x);
    store_result(state, ONE_SUM, x.sum);
    store_result(state, ONE_SUM_SQUARES, x.sum_squares);
}

ErrorCode sums_enter(CalcState& state) {
    if (stat_one_variable(state)) {
        compute_one_variable(state);
        state.current_menu = menu_slot(MenuId::SUMS_ONE_VAR);
    } else {
        compute_two_variables(state);
        state.current_menu = menu_slot(MenuId::SUMS);
    }
    return ERR_NONE;
}

constexpr MenuRow TWO_VARIABLE_ROWS[] = {
    {.text = TextId::SUM_X, .variable = result_variable(SUM_X), .get = get_variable},
    {.text = TextId::SUM_Y, .variable = result_variable(SUM_Y), .get = get_variable},
    {.text = TextId::SUM_X2, .variable = result_variable(SUM_X2), .get = get_variable},
    {.text = TextId::SUM_Y2, .variable = result_variable(SUM_Y2), .get = get_variable},
    {.text = TextId::SUM_XY, .variable = result_variable(SUM_XY), .get = get_variable},
};

constexpr MenuRow ONE_VARIABLE_ROWS[] = {
    {.text = TextId::SUM_X, .variable = result_variable(ONE_SUM), .get = get_variable},
    {.text = TextId::SUM_X2, .variable = result_variable(ONE_SUM_SQUARES), .get = get_variable},
};

}  // namespace

const MenuTable SUMS_MENU{.kind = MenuKind::SUMS, .on_enter = sums_enter, .rows = TWO_VARIABLE_ROWS};
const MenuTable SUMS_ONE_VAR_MENU{.kind = MenuKind::SUMS, .on_enter = sums_enter, .rows = ONE_VARIABLE_ROWS};
