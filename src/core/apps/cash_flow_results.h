#pragma once
// What the NPV and IRR menus share: the check of the list on entry, the
// registers of their results and the form in which a result is kept.
#include "menus/menu.h"

// A result row's register: results[k].
constexpr MenuVariable result_variable(int k) {
    return static_cast<MenuVariable>(offsetof(CalcState, results) + sizeof(PackedReal) * static_cast<std::size_t>(k));
}

// On entering a results menu: true when the list holds fewer than two
// periods in all (or cannot be summed), after opening the cash-flow list
// editor in the menu's place; *status is then what the editor's entry
// reported, for on_enter to return.
bool cash_flows_too_short(CalcState& state, MenuId entered, ErrorCode* status);

// One output of an engine that writes each failed output as an invalid
// value carrying its own ErrorCode, as the row shows it.
PackedReal cash_flow_output(const BcdReal& value);
