// The statistics menu (Stats key): the data mode, then the four result
// menus, each opened by INPUT on its row. With fewer than two items the list
// editor opens instead. In the one-variable modes there is nothing to
// predict: the cursor jumps over "Predictions" and INPUT on it does nothing.
#include <iterator>

#include "apps/stats_menus.h"
#include "core/key_codes.h"
#include "menus/menu.h"

namespace {

enum StatsRow : int {
    ROW_MODE,  // the data mode
    ROW_DESCRIPTIVE,
    ROW_PREDICTIONS,
    ROW_SUMS,
    ROW_QUARTILES,
};

// Indexed by stat_mode; the last one no key selects.
constexpr const char* MODE_TEXTS[] = {"2 Vars", "1 Var", "1 Freq", "1 Weight"};

const char* mode_label(const CalcState& state, int) {
    return state.stat_mode < std::size(MODE_TEXTS) ? MODE_TEXTS[state.stat_mode] : MODE_TEXTS[0];
}

// 2 Vars -> 1 Var -> 1 Freq -> 2 Vars.
bool step_mode(CalcState& state, int) {
    state.stat_mode = state.stat_mode == STAT_MODE_ONE_VAR    ? STAT_MODE_ONE_FREQ
                      : state.stat_mode == STAT_MODE_TWO_VARS ? STAT_MODE_ONE_VAR
                                                              : STAT_MODE_TWO_VARS;
    return false;
}

// The result menus return here, on their row, when they are left.
template <MenuId Results>
bool open(CalcState& state, int) {
    menu_enter(state, Results, true, true);
    return false;
}

bool open_predictions(CalcState& state, int row) {
    if (stat_one_variable(state)) return false;
    return open<MenuId::PREDICTIONS>(state, row);
}

constexpr MenuRow STATS_ROWS[] = {
    {.label = mode_label, .input = step_mode},
    {.text = TextId::DESCRIPTIVE, .input = open<MenuId::DESCRIPTIVE>},
    {.text = TextId::PREDICTIONS, .input = open_predictions},
    {.text = TextId::SUMS, .input = open<MenuId::SUMS>},
    {.text = TextId::QUARTILES, .input = open<MenuId::QUARTILES>},
};
static_assert(std::size(STATS_ROWS) == ROW_QUARTILES + 1);

ErrorCode stats_enter(CalcState& state) {
    if (stat_items(state).count < STAT_MIN_ITEMS) return stat_open_editor_instead(state);
    return ERR_NONE;
}

// Up and Down in a one-variable mode step over "Predictions".
bool stats_step(CalcState& state, int direction, bool* repeat) {
    if (!stat_one_variable(state)) return false;
    bool more = menu_step(state, direction);
    if (state.menu_item == ROW_PREDICTIONS) more = menu_step(state, direction);
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
    *repeat = more;
    return true;
}

void stats_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::STATS, false, true); }

constexpr KeyCode STATS_KEYS[] = {KEY_STATS};

}  // namespace

const MenuTable STATS_MENU{.kind = MenuKind::STATS,
                           .on_enter = stats_enter,
                           .on_key = stats_step,
                           .rows = STATS_ROWS,
                           .keys = STATS_KEYS,
                           .key_action = stats_key};
