// The bond application (Bond key): a fixed-coupon bond between its
// settlement and maturity dates. "=" on "Yield %" finds the yield to
// maturity (or to the call value) from the price, "=" on "Price" the clean
// price from the yield; "Accrued" and the two durations are worked out each
// time they are shown. The last two rows are the Mode menu's day-count and
// coupon-frequency settings. A failed "=" shows its error and keeps the
// register; a failed shown row shows its label with the error text.
#include "core/key_codes.h"
#include "finance/bond.h"
#include "menus/menu.h"
#include "settings/setting_rows.h"
#include "keyboard/interruptions.h"

namespace {

BondTerms bond_terms(const CalcState& state) {
    return BondTerms{
        .settlement = bcd_unpack(state.bond_settlement),
        .maturity = bcd_unpack(state.bond_maturity),
        .coupon_pct = bcd_unpack(state.bond_cpn),
        .call = bcd_unpack(state.bond_call),
        .semi_annual = !flag_test(state, FLAG_ANNUAL),
        .cal_360 = flag_test(state, FLAG_CAL_360),
        .day_first = flag_test(state, FLAG_DATE_DMY),
    };
}

// An "=" result: stored and shown on success; otherwise the error shows and
// the register keeps its value.
bool store_computed(CalcState& state, PackedReal& target, const BcdReal& x, ErrorCode status) {
    if (!error_is_failure(status) && !bcd_is_finite(x)) status = ERR_INF_RESULT;
    if (error_is_failure(status)) {
        state.error = status;
        return false;
    }
    target = bcd_pack(x);
    return true;
}

bool compute_yield(CalcState& state, int) {
    // Polls the keyboard like the TVM keys: inside the emulator it ends at
    // the 200th step.
    const Interruption interrupt = quiet_interruption(state);
    BcdReal yield;
    const ErrorCode status =
        bondYield(bond_terms(state), bcd_unpack(state.bond_price), bcd_unpack(state.bond_yield), interrupt, yield);
    return store_computed(state, state.bond_yield, yield, status);
}

bool compute_price(CalcState& state, int) {
    BcdReal price;
    const ErrorCode status = bondPrice(bond_terms(state), bcd_unpack(state.bond_yield), price);
    return store_computed(state, state.bond_price, price, status);
}

PackedReal get_accrued(CalcState& state, int) {
    BcdReal accrued;
    const ErrorCode status = bondAccrued(bond_terms(state), accrued);
    return menu_result(accrued, status);
}

BondDurations durations(const CalcState& state, ErrorCode& status) {
    BondDurations d;
    status = bondDurations(bond_terms(state), bcd_unpack(state.bond_yield), d);
    return d;
}

PackedReal get_modified_duration(CalcState& state, int) {
    ErrorCode status;
    const BondDurations d = durations(state, status);
    return menu_result(d.modified, status);
}

PackedReal get_macaulay_duration(CalcState& state, int) {
    ErrorCode status;
    const BondDurations d = durations(state, status);
    return menu_result(d.macaulay, status);
}

constexpr MenuRow BOND_ROWS[] = {
    {.text = TextId::SETTLEMENT_DATE,
     .variable = MENU_VARIABLE(bond_settlement),
     .get = get_variable,
     .input = store_date},
    {.text = TextId::MATURITY_DATE, .variable = MENU_VARIABLE(bond_maturity), .get = get_variable, .input = store_date},
    {.text = TextId::CPN_PCT, .variable = MENU_VARIABLE(bond_cpn), .get = get_variable, .input = store_nonnegative},
    {.text = TextId::CALL, .variable = MENU_VARIABLE(bond_call), .get = get_variable, .input = store_x},
    {.text = TextId::YIELD_PCT,
     .variable = MENU_VARIABLE(bond_yield),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_yield},
    {.text = TextId::BOND_PRICE,
     .variable = MENU_VARIABLE(bond_price),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_price},
    {.text = TextId::ACCRUED, .get = get_accrued},
    {.text = TextId::MOD_DURATION, .get = get_modified_duration},
    {.text = TextId::MACAULAY_DURATION, .get = get_macaulay_duration},
    {.label = day_count_label, .input = day_count_input},
    {.label = coupon_label, .input = coupon_input},
};

void bond_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::BOND, false, true); }

constexpr KeyCode BOND_KEYS[] = {KEY_BOND};

void reset_bond(CalcState& state) {
    state.bond_settlement = state.bond_maturity = PACKED_JANUARY_1_2008;
    state.bond_cpn = state.bond_yield = state.bond_price = PACKED_ZERO;
    state.bond_call = packed_small_int(100);
    flag_clear(state, FLAG_CAL_360);
    flag_set(state, FLAG_ANNUAL);
}

constexpr MenuKind RESET_FROM[] = {MenuKind::BOND};

}  // namespace

const MenuTable BOND_MENU{
    .kind = MenuKind::BOND,
    .rows = BOND_ROWS,
    .keys = BOND_KEYS,
    .key_action = bond_key,
    .reset = {.clear = reset_bond,
              .row = {.text = TextId::BOND, .input = reset_and_return<reset_bond, TextId::BOND_RESET>},
              .opened_from = RESET_FROM}};
