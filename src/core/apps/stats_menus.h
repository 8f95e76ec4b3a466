#pragma once
// What the statistics menus and the option menu share: the statistics items
// of the record as the engines read them, the data mode, and the result
// registers in which a result menu keeps its values, one per row.
#include <cstddef>

#include "core/calc_state.h"
#include "menus/menu.h"
#include "stats/stat_data.h"
#include "stats/stat_result.h"
#include "stats/stat_summary.h"

// The statistics menu and the predictions need this many items; with fewer
// the list editor opens in their place.
constexpr int STAT_MIN_ITEMS = 2;
// Enters the list editor in place of the menu being entered (called from
// that menu's on_enter, whose result it returns).
ErrorCode stat_open_editor_instead(CalcState& state);

// The items as the engines see them: the record's pool, its count.
StatData stat_items(const CalcState& state);
// The modes with one variable: everything but "2 Vars".
bool stat_one_variable(const CalcState& state);
// The column that holds the one variable of a one-variable mode: X, X
// counted by its frequency, or X times its weight.
StatColumn stat_one_variable_column(const CalcState& state);

// results[k] := r, rounded to 12 digits, or the invalid value carrying its
// error.
void store_result(CalcState& state, int k, const StatResult& r);
// results[k] as a row's register (shown by get_variable).
constexpr MenuVariable result_variable(int k) {
    return static_cast<MenuVariable>(offsetof(CalcState, results) + sizeof(PackedReal) * static_cast<std::size_t>(k));
}
