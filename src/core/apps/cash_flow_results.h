#pragma once
// What the NPV and IRR menus share: the check of the list on entry, the
// registers of their results and the form in which a result is kept.
#include "menus/menu.h"

// A result row's register: results[k].
constexpr MenuVariable result_variable(int k) {
    return static_cast<MenuVariable>(offsetof(CalcState, results) + sizeof(PackedReal) * static_cast<std::size_t>(k));
}

// A result row showing results[k].
constexpr MenuRow result_row(TextId text, int k) {
    return {.text = text, .variable = result_variable(k), .get = get_variable};
}

// On entering a results menu: when the list holds fewer than two periods in
// all (or cannot be summed), the cash-flow list editor opens in the menu's
// place and its entry's status is returned; else compute fills the results.
ErrorCode enter_results_menu(CalcState& state, MenuId entered, void (*compute)(CalcState&));

// One output of an engine that writes each failed output as an invalid
// value carrying its own ErrorCode, as the row shows it.
PackedReal cash_flow_output(const BcdReal& value);
