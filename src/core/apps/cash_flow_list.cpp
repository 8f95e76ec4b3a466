// The cash-flow list editor (CashFL key): the groups of the cash flows,
// kept in the data pool from slot 0 upward, one value at a time. Group k's
// amount is labelled "CF(k)" and its count "#CF(k)", k counted from 0; a
// count must be a whole number above zero. A new group is an amount of 0
// with a count of 1. STO CashFL and RCL CashFL reach the values through
// Mem 0.
#include "data/list_editor.h"
#include "memory/memory_rows.h"

namespace {

bool count_refused(const CalcState&, const BcdReal& value) { return !is_positive_integer(value); }

void group_label(const CalcState&, int element, char* out) {
    list_label_text(out, element % 2 == 0 ? "CF(" : "#CF(", element / 2);
}

constexpr ListEditor EDITOR{
    .list = PoolList::CASH_FLOWS,
    .menu = MenuId::CASH_FLOW_LIST,
    .new_first = PACKED_ZERO,
    .new_second = packed_small_int(1),
    .second_refused = count_refused,
    .label = group_label,
};

constexpr KeyCode KEYS[] = {KEY_CASHFL, KEY_INSERT, KEY_DEL};

// The cash-flow menus open the reset menu on this row; it asks "Del.CF?"
// before it clears.
constexpr MenuKind RESET_FROM[] = {MenuKind::CASH_FLOW_EDITOR, MenuKind::IRR, MenuKind::NPV};

}  // namespace

// The confirmed deletion of the cash flows (ActionId::DELETE_CASH_FLOWS).
void reset_cash_flows(CalcState& state) {
    state.cf_count = 0;
    state.cf_inv_rate = state.cf_safe_rate = PACKED_ZERO;
    state.cf_per_year = packed_small_int(1);
}

constinit const MenuTable CASH_FLOW_LIST_MENU =
    ListEditorMenu<EDITOR>::table(MenuKind::CASH_FLOW_EDITOR, KEYS,
                                  {.clear = reset_cash_flows, .row = CASH_FLOW_COUNT_ROW, .opened_from = RESET_FROM});
