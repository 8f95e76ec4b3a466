#pragma once
// What the applications' rows share when "=" solves them: the solved value
// goes into the row's register, or the failure is shown and the register
// keeps its value.
#include <cstddef>

#include "decimal/bcd_arith.h"
#include "menus/menu.h"

// true when value was stored (and "=" then shows it). A success that is no
// finite number counts as an infinite result.
inline bool store_solved(CalcState& state, int row, ErrorCode status, const BcdReal& value) {
    if (error_is_failure(status) || !bcd_is_finite(value)) {
        state.error = error_is_failure(status) ? status : ERR_INF_RESULT;
        return false;
    }
    const MenuTable& table = current_table(state);
    if (row < 0 || row >= table.count()) return false;
    menu_variable_set(state, table.rows[static_cast<std::size_t>(row)].variable, bcd_pack(value));
    return true;
}

// A row's register, unpacked.
inline BcdReal row_value(const CalcState& state, MenuVariable variable) {
    return bcd_unpack(menu_variable_get(state, variable));
}
