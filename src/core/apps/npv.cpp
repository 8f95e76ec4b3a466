// The NPV menu (NPV key): the net present, future and uniform-series values
// of the cash-flow list at the rate "Inv. I%", its payback time undiscounted
// and discounted at that rate, and its total. Entering computes every
// result, and so does storing "Inv. I%" or "#CF/Yr"; a list of fewer than
// two periods opens the list editor instead. A result that fails shows its
// error after its label.
#include "apps/cash_flow_results.h"
#include "data/data_pool.h"

namespace {

enum Result : int { NET_PV, NET_FV, NET_US, PAYBACK, DISCOUNTED_PAYBACK, TOTAL };

void compute(CalcState& state) {
    const CashFlowList list = pool_cash_flows(state);
    const BcdReal rate = bcd_unpack(state.cf_inv_rate);
    const BcdReal per_year = bcd_unpack(state.cf_per_year);

    CfNetValues net;
    cfNetValues(list, rate, per_year, net);
    state.results[NET_PV] = cash_flow_output(net.net_pv);
    state.results[NET_FV] = cash_flow_output(net.net_fv);
    state.results[NET_US] = cash_flow_output(net.net_us);

    BcdReal periods;
    ErrorCode status = cfPayback(list, BCD_ZERO, per_year, periods);
    state.results[PAYBACK] = menu_result(periods, status);
    status = cfPayback(list, rate, per_year, periods);
    state.results[DISCOUNTED_PAYBACK] = menu_result(periods, status);

    BcdReal total, count_sum;
    status = cfTotals(list, total, count_sum);
    state.results[TOTAL] = menu_result(total, status);
}

ErrorCode enter(CalcState& state) { return enter_results_menu(state, MenuId::NPV, compute); }

bool store_rate(CalcState& state, int row) {
    if (store_above_minus_100(state, row)) return true;
    compute(state);
    return false;
}

bool store_per_year(CalcState& state, int row) {
    if (store_positive_integer(state, row)) return true;
    compute(state);
    return false;
}

constexpr MenuRow ROWS[] = {
    {.text = TextId::INV_RATE, .variable = MENU_VARIABLE(cf_inv_rate), .get = get_variable, .input = store_rate},
    result_row(TextId::NET_PV, NET_PV),
    result_row(TextId::NET_FV, NET_FV),
    result_row(TextId::NET_US, NET_US),
    result_row(TextId::PAYBACK, PAYBACK),
    result_row(TextId::DISCOUNTED_PAYBACK, DISCOUNTED_PAYBACK),
    result_row(TextId::TOTAL, TOTAL),
    {.text = TextId::CF_PER_YEAR, .variable = MENU_VARIABLE(cf_per_year), .get = get_variable, .input = store_per_year},
};

void npv_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::NPV, false, true); }

constexpr KeyCode KEYS[] = {KEY_NPV};

}  // namespace

const MenuTable NPV_MENU{.kind = MenuKind::NPV, .on_enter = enter, .rows = ROWS, .keys = KEYS, .key_action = npv_key};
