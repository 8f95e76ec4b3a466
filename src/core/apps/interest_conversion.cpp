// Interest conversion (IConv key): the nominal annual rate "Nom. %" (the
// TVM register I/YR), the effective annual rate "Eff. %" and the
// compounding periods a year, shown as "C/YR" (the register C/YR in "TVM
// Canada" mode, P/YR otherwise; 0 means continuous compounding). "=" on a
// row solves it from the other two.
#include "apps/solved_row.h"
#include "decimal/bcd_arith.h"
#include "finance/interest_conversion.h"
#include "menus/menu.h"
#include "keyboard/interruptions.h"

namespace {

enum IconvRow : int { ROW_NOMINAL, ROW_EFFECTIVE, ROW_PERIODS };

PackedReal& periods_register(CalcState& state) {
    return flag_test(state, FLAG_TVM_CANADA) ? state.tvm_cyr : state.tvm_pyr;
}
BcdReal periods(CalcState& state) { return bcd_unpack(periods_register(state)); }

PackedReal get_periods(CalcState& state, int) { return periods_register(state); }

// Zero or a positive integer.
bool store_periods(CalcState& state, int) {
    const BcdReal x = bcd_unpack(state.reg_x);
    if (!bcd_is_finite(x) || bcd_is_negative(x) || !bcd_is_integer(x)) return true;
    periods_register(state) = bcd_pack(x);
    return false;
}

bool compute_nominal(CalcState& state, int row) {
    BcdReal nominal;
    const ErrorCode status = iconvNominal(bcd_unpack(state.iconv_eff), periods(state), nominal);
    return store_solved(state, row, status, nominal);
}

bool compute_effective(CalcState& state, int row) {
    BcdReal effective;
    const ErrorCode status = iconvEffective(bcd_unpack(state.tvm_iyr), periods(state), effective);
    return store_solved(state, row, status, effective);
}

// The periods that turn the nominal rate into the effective one, found by
// the root solver; not rounded to a whole number.
bool compute_periods(CalcState& state, int) {
    BcdReal found;
    const ErrorCode status =
        iconvPeriods(bcd_unpack(state.tvm_iyr), bcd_unpack(state.iconv_eff), prompting_interruption(state), found);
    if (error_is_failure(status) || !bcd_is_finite(found)) {
        state.error = error_is_failure(status) ? status : ERR_INF_RESULT;
        return false;
    }
    periods_register(state) = bcd_pack(found);
    return true;
}

constexpr MenuRow ICONV_ROWS[] = {
    {.text = TextId::NOMINAL_PCT,
     .variable = MENU_VARIABLE(tvm_iyr),
     .get = get_variable,
     .input = store_above_minus_100,
     .calculate = compute_nominal},
    {.text = TextId::EFFECTIVE_PCT,
     .variable = MENU_VARIABLE(iconv_eff),
     .get = get_variable,
     .input = store_above_minus_100,
     .calculate = compute_effective},
    {.text = TextId::CYR, .get = get_periods, .input = store_periods, .calculate = compute_periods},
};

void iconv_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::ICONV, false, true); }

constexpr KeyCode ICONV_KEYS[] = {KEY_ICONV};

void reset_iconv(CalcState& state) {
    state.tvm_iyr = PACKED_ZERO;
    state.iconv_eff = PACKED_ZERO;
    periods_register(state) = packed_small_int(12);
}

constexpr MenuKind RESET_FROM[] = {MenuKind::ICONV};

}  // namespace

const MenuTable ICONV_MENU{
    .kind = MenuKind::ICONV,
    .rows = ICONV_ROWS,
    .keys = ICONV_KEYS,
    .key_action = iconv_key,
    .reset = {.clear = reset_iconv,
              .row = {.text = TextId::ICONV, .input = reset_and_return<reset_iconv, TextId::ICONV_RESET>},
              .opened_from = RESET_FROM}};
