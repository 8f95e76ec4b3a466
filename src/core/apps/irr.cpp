// The IRR menu (IRR key): the internal rate of return of the cash-flow list,
// and its modified rate (MIRR) and financial management rate (FMRR) with
// the reinvestment rate "Inv. I%" and the safe rate "Safe I%". Entering
// computes all three; storing a rate computes MIRR% and FMRR% again, and
// storing "#CF/Yr" all three. A list of fewer than two periods opens the
// list editor instead. A result that fails shows its error after its label.
//
// The rate search polls the quiet interruption check: a waiting abandon key
// or ON held stops it, and inside the emulator so does its 200th step.
#include "apps/cash_flow_results.h"
#include "data/data_pool.h"
#include "keyboard/interruptions.h"

namespace {

enum Result : int { IRR, MIRR, FMRR };

void compute_modified_rates(CalcState& state) {
    CfModifiedRates rates;
    cfMirrFmrr(pool_cash_flows(state), bcd_unpack(state.cf_safe_rate), bcd_unpack(state.cf_inv_rate),
               bcd_unpack(state.cf_per_year), rates);
    state.results[MIRR] = cash_flow_output(rates.mirr_pct);
    state.results[FMRR] = cash_flow_output(rates.fmrr_pct);
}

void compute(CalcState& state) {
    const Interruption interruption = quiet_interruption(state);
    BcdReal irr;
    const ErrorCode status = cfSolveIRR(pool_cash_flows(state), bcd_unpack(state.cf_per_year), interruption, irr);
    state.results[IRR] = menu_result(irr, status);
    compute_modified_rates(state);
}

ErrorCode enter(CalcState& state) { return enter_results_menu(state, MenuId::IRR, compute); }

bool store_rate(CalcState& state, int row) {
    if (store_above_minus_100(state, row)) return true;
    compute_modified_rates(state);
    return false;
}

bool store_per_year(CalcState& state, int row) {
    if (store_positive_integer(state, row)) return true;
    compute(state);
    return false;
}

constexpr MenuRow ROWS[] = {
    result_row(TextId::IRR_PCT, IRR),
    {.text = TextId::INV_RATE, .variable = MENU_VARIABLE(cf_inv_rate), .get = get_variable, .input = store_rate},
    {.text = TextId::SAFE_RATE, .variable = MENU_VARIABLE(cf_safe_rate), .get = get_variable, .input = store_rate},
    result_row(TextId::MIRR_PCT, MIRR),
    result_row(TextId::FMRR_PCT, FMRR),
    {.text = TextId::CF_PER_YEAR, .variable = MENU_VARIABLE(cf_per_year), .get = get_variable, .input = store_per_year},
};

void irr_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::IRR, false, true); }

constexpr KeyCode KEYS[] = {KEY_IRR};

}  // namespace

const MenuTable IRR_MENU{.kind = MenuKind::IRR, .on_enter = enter, .rows = ROWS, .keys = KEYS, .key_action = irr_key};
