// The option application (held shift and its key, with the extended
// features): the six inputs of the Black-Scholes formula and the call and
// put prices, computed whenever they are shown. "=" on "Volatility %" and
// "Dividend%" estimates them from a price series in the statistics data
// (X the prices, Y the dividends), given at least three items.
#include "apps/stats_menus.h"
#include "core/core_host.h"
#include "core/key_codes.h"
#include "finance/black_scholes.h"
#include "menus/menu.h"

namespace {

// The prices go to results[0] and results[1] as they are shown.
constexpr int CALL_RESULT = 0;
constexpr int PUT_RESULT = 1;

void compute_prices(CalcState& state) {
    const BlackScholesInputs in{bcd_unpack(state.bs_stock),      bcd_unpack(state.bs_strike),
                                bcd_unpack(state.bs_rate),       bcd_unpack(state.bs_time),
                                bcd_unpack(state.bs_volatility), bcd_unpack(state.bs_dividend)};
    BlackScholesPrices prices;
    const ErrorCode status = blackScholes(in, prices);
    state.results[CALL_RESULT] = menu_result(prices.call, status);
    state.results[PUT_RESULT] = menu_result(prices.put, status);
}

PackedReal get_call(CalcState& state, int) {
    compute_prices(state);
    return state.results[CALL_RESULT];
}

PackedReal get_put(CalcState& state, int) {
    compute_prices(state);
    return state.results[PUT_RESULT];
}

constexpr int ESTIMATE_MIN_ITEMS = 3;

// An estimate into its register; fewer than three items do nothing, and a
// failure shows its error and keeps the register.
using Estimate = ErrorCode (*)(const StatData& data, BcdReal& value);
bool estimate(CalcState& state, PackedReal& target, Estimate compute) {
    const StatData data = stat_items(state);
    if (data.count < ESTIMATE_MIN_ITEMS) return false;
    BcdReal value;
    const ErrorCode status = compute(data, value);
    if (error_is_failure(status)) {
        state.error = status;
        return false;
    }
    target = bcd_pack(value);
    return true;
}

bool estimate_volatility(CalcState& state, int) { return estimate(state, state.bs_volatility, blackScholesVolatility); }

bool estimate_dividend(CalcState& state, int) { return estimate(state, state.bs_dividend, blackScholesDividend); }

constexpr MenuRow BLACK_SCHOLES_ROWS[] = {
    {.text = TextId::STOCK_PRICE, .variable = MENU_VARIABLE(bs_stock), .get = get_variable, .input = store_nonnegative},
    {.text = TextId::STRIKE_PRICE,
     .variable = MENU_VARIABLE(bs_strike),
     .get = get_variable,
     .input = store_nonnegative},
    {.text = TextId::TIME_TO_MATURITY,
     .variable = MENU_VARIABLE(bs_time),
     .get = get_variable,
     .input = store_positive},
    {.text = TextId::RISK_FREE_PCT, .variable = MENU_VARIABLE(bs_rate), .get = get_variable, .input = store_x},
    {.text = TextId::VOLATILITY_PCT,
     .variable = MENU_VARIABLE(bs_volatility),
     .get = get_variable,
     .input = store_x,
     .calculate = estimate_volatility},
    {.text = TextId::DIVIDEND_PCT,
     .variable = MENU_VARIABLE(bs_dividend),
     .get = get_variable,
     .input = store_x,
     .calculate = estimate_dividend},
    {.text = TextId::CALL_PRICE, .variable = result_variable(CALL_RESULT), .get = get_call},
    {.text = TextId::PUT_PRICE, .variable = result_variable(PUT_RESULT), .get = get_put},
};

void black_scholes_key(CalcState& state, KeyCode) {
    if (!core_host().hasExtendedFeatures()) return;
    menu_enter(state, MenuId::BLACK_SCHOLES, false, true);
}

constexpr KeyCode BLACK_SCHOLES_KEYS[] = {KEY_BLACK_SCHOLES};

void reset_black_scholes(CalcState& state) {
    state.bs_stock = state.bs_strike = state.bs_rate = PACKED_ZERO;
    state.bs_time = state.bs_volatility = state.bs_dividend = PACKED_ZERO;
    state.results[CALL_RESULT] = state.results[PUT_RESULT] = PACKED_ZERO;
}

// The option menu's reset row says nothing and leaves the reset menu open.
bool reset_row(CalcState& state, int) {
    reset_black_scholes(state);
    return false;
}

constexpr MenuKind RESET_FROM[] = {MenuKind::BLACK_SCHOLES};

}  // namespace

const MenuTable BLACK_SCHOLES_MENU{.kind = MenuKind::BLACK_SCHOLES,
                                   .rows = BLACK_SCHOLES_ROWS,
                                   .keys = BLACK_SCHOLES_KEYS,
                                   .key_action = black_scholes_key,
                                   .reset = {.clear = reset_black_scholes,
                                             .row = {.text = TextId::BLACK_SCHOLES, .input = reset_row},
                                             .opened_from = RESET_FROM}};
