// "Descriptive" of the statistics menu: the count, means, sample and
// population deviations and standard errors of the data, all computed on
// entering and kept in the result registers in the order of the rows. With
// two variables X and Y each have theirs and "Nb Item" is the number of
// items; with one, "Nb Item" is the effective count (the sum of the
// frequencies in "1 Freq"). A value that cannot be computed shows its error.
#include "apps/stats_menus.h"
#include "menus/menu.h"

namespace {

constexpr unsigned WANTED =
    STAT_WANT_COUNT | STAT_WANT_MEAN | STAT_WANT_SAMPLE_SD | STAT_WANT_POP_SD | STAT_WANT_STD_ERROR;

// Results of the two-variable layout, one per row.
enum TwoVarResult : int { NB_ITEM, X_MEAN, Y_MEAN, X_SD, Y_SD, X_POP_SD, Y_POP_SD, X_SE, Y_SE };
// ... and of the one-variable layout.
enum OneVarResult : int { ONE_NB_ITEM, ONE_MEAN, ONE_SD, ONE_POP_SD, ONE_SE };

void compute_two_variables(CalcState& state) {
    const StatData data = stat_items(state);
    StatSummary x, y;
    statSummary(data, STAT_COLUMN_X, WANTED, x);
    statSummary(data, STAT_COLUMN_SECOND, WANTED, y);
    state.results[NB_ITEM] = menu_integer(data.count);
    store_result(state, X_MEAN, x.mean);
    store_result(state, Y_MEAN, y.mean);
    store_result(state, X_SD, x.sample_sd);
    store_result(state, Y_SD, y.sample_sd);
    store_result(state, X_POP_SD, x.pop_sd);
    store_result(state, Y_POP_SD, y.pop_sd);
    store_result(state, X_SE, x.std_error);
    store_result(state, Y_SE, y.std_error);
}

void compute_one_variable(CalcState& state) {
    StatSummary x;
    statSummary(stat_items(state), stat_one_variable_column(state), WANTED, x);
    store_result(state, ONE_NB_ITEM, x.count);
    store_result(state, ONE_MEAN, x.mean);
    store_result(state, ONE_SD, x.sample_sd);
    store_result(state, ONE_POP_SD, x.pop_sd);
    store_result(state, ONE_SE, x.std_error);
}

// Either layout's entry: computes and shows the layout of the data mode.
ErrorCode descriptive_enter(CalcState& state) {
    if (stat_one_variable(state)) {
        compute_one_variable(state);
        state.current_menu = menu_slot(MenuId::DESCRIPTIVE_ONE_VAR);
    } else {
        compute_two_variables(state);
        state.current_menu = menu_slot(MenuId::DESCRIPTIVE);
    }
    return ERR_NONE;
}

constexpr MenuRow TWO_VARIABLE_ROWS[] = {
    {.text = TextId::NB_ITEM, .variable = result_variable(NB_ITEM), .get = get_variable},
    {.text = TextId::X_MEAN, .variable = result_variable(X_MEAN), .get = get_variable},
    {.text = TextId::Y_MEAN, .variable = result_variable(Y_MEAN), .get = get_variable},
    {.text = TextId::X_STD_DEV, .variable = result_variable(X_SD), .get = get_variable},
    {.text = TextId::Y_STD_DEV, .variable = result_variable(Y_SD), .get = get_variable},
    {.text = TextId::X_POPULATION_DEV, .variable = result_variable(X_POP_SD), .get = get_variable},
    {.text = TextId::Y_POPULATION_DEV, .variable = result_variable(Y_POP_SD), .get = get_variable},
    {.text = TextId::SE_SAMPLE_X, .variable = result_variable(X_SE), .get = get_variable},
    {.text = TextId::SE_SAMPLE_Y, .variable = result_variable(Y_SE), .get = get_variable},
};

constexpr MenuRow ONE_VARIABLE_ROWS[] = {
    {.text = TextId::NB_ITEM, .variable = result_variable(ONE_NB_ITEM), .get = get_variable},
    {.text = TextId::X_MEAN, .variable = result_variable(ONE_MEAN), .get = get_variable},
    {.text = TextId::X_STD_DEV, .variable = result_variable(ONE_SD), .get = get_variable},
    {.text = TextId::X_POPULATION_DEV, .variable = result_variable(ONE_POP_SD), .get = get_variable},
    {.text = TextId::SE_SAMPLE_X, .variable = result_variable(ONE_SE), .get = get_variable},
};

}  // namespace

const MenuTable DESCRIPTIVE_MENU{
    .kind = MenuKind::STATS_RESULTS, .on_enter = descriptive_enter, .rows = TWO_VARIABLE_ROWS};
const MenuTable DESCRIPTIVE_ONE_VAR_MENU{
    .kind = MenuKind::STATS_RESULTS, .on_enter = descriptive_enter, .rows = ONE_VARIABLE_ROWS};
