// The Mode menu (kind 4): one row per setting, labelled with the setting's
// current value; INPUT steps it to the next value.
#include <initializer_list>

#include "calc/evaluation.h"
#include "settings/settings_number.h"
#include "settings/setting_rows.h"
#include "texts/texts.h"
#include "decimal/bcd_arith.h"
#include "decimal/calendar.h"

namespace {

// The language row, where Insert opens the power-on text editor.
constexpr int MODE_LANGUAGE_ROW = 6;

bool toggle(CalcState& state, std::uint32_t flag) {
    flag_assign(state, flag, !flag_test(state, flag));
    return false;
}

// "FIX": the number of decimals, -1 for all digits.
bool fix_input(CalcState& state, int) {
    const int n = packed_to_small_int(state.reg_x, -2);
    if (n < -1 || n > 11) return true;
    fix_digits_set(state, n);
    return false;
}

bool fix_step(CalcState& state, int) {
    const int n = fix_digits_get(state);
    fix_digits_set(state, n >= 11 ? 0 : n + 1);
    return true;
}

const char* angle_label(const CalcState& state, int) {
    return text_lookup(state, state.angle_mode == 0 ? TextId::RADIAN : TextId::DEGREE);
}
bool angle_input(CalcState& state, int) {
    state.angle_mode = state.angle_mode == 0 ? 1 : 0;
    return false;
}

const char* date_order_label(const CalcState& state, int) {
    return text_lookup(state, flag_test(state, FLAG_DATE_DMY) ? TextId::DAY_FIRST : TextId::MONTH_FIRST);
}

// A stored date read in the old order becomes the same day in the new one;
// registers that hold no date (the depreciation start of the monthly
// methods, for one) keep their number.
void reorder_date(PackedReal& stored, bool day_first_before) {
    if (!packed_is_date(stored)) return;
    const BcdReal x = bcd_unpack(stored);
    unsigned day = 0, month = 0, year = 0;
    bool leap = false;
    if (!date_parse(x, day, month, year, leap, day_first_before)) return;
    BcdReal out;
    date_from_day_number(date_day_number(day, month, year, leap), out, !day_first_before);
    if (out.kind == KIND_DATE) stored = bcd_pack(out);
}

bool date_order_input(CalcState& state, int) {
    const bool before = flag_test(state, FLAG_DATE_DMY);
    for (PackedReal* date :
         {&state.bond_settlement, &state.bond_maturity, &state.date_1, &state.date_2, &state.depr_start})
        reorder_date(*date, before);
    return toggle(state, FLAG_DATE_DMY);
}

const char* radix_label(const CalcState& state, int) { return flag_test(state, FLAG_DECIMAL_COMMA) ? "1,23" : "1.23"; }
bool radix_input(CalcState& state, int) { return toggle(state, FLAG_DECIMAL_COMMA); }

const char* grouping_label(const CalcState& state, int) {
    const bool grouped = flag_test(state, FLAG_THOUSANDS);
    if (flag_test(state, FLAG_DECIMAL_COMMA)) return grouped ? "1.000,00" : "1000,00";
    return grouped ? "1,000.00" : "1000.00";
}
bool grouping_input(CalcState& state, int) { return toggle(state, FLAG_THOUSANDS); }

const char* op_mode_label(const CalcState& state, int) {
    const int mode = state.op_mode <= MODE_RPN ? state.op_mode : MODE_CHAIN;
    return text_lookup(state, text_after(TextId::CHAIN, mode));  // then "Algebraic", "RPN"
}
bool op_mode_input(CalcState& state, int) {
    state.op_mode = state.op_mode >= MODE_RPN ? MODE_CHAIN : static_cast<std::uint8_t>(state.op_mode + 1);
    return false;
}

const char* language_label(const CalcState& state, int) {
    const int language = state.language < LANGUAGE_COUNT ? state.language : 0;
    return text_lookup(state, text_after(TextId::ENGLISH, language));  // then "Français", ...
}
bool language_input(CalcState& state, int) {
    state.language = state.language + 1 >= LANGUAGE_COUNT ? 0 : static_cast<std::uint8_t>(state.language + 1);
    return false;
}

const char* tvm_label(const CalcState& state, int) {
    return text_lookup(state, flag_test(state, FLAG_TVM_CANADA) ? TextId::TVM_CANADA : TextId::TVM_STANDARD);
}
bool tvm_input(CalcState& state, int) {
    // C/YR followed P/YR until now: it starts from the same value.
    if (!flag_test(state, FLAG_TVM_CANADA)) state.tvm_cyr = state.tvm_pyr;
    return toggle(state, FLAG_TVM_CANADA);
}

constexpr MenuRow MODE_ROWS[] = {
    {.text = TextId::FIX,
     .variable = MENU_VARIABLE(fix_digits),
     .get = get_variable,
     .input = fix_input,
     .calculate = fix_step},
    {.label = angle_label, .input = angle_input},
    {.label = date_order_label, .input = date_order_input},
    {.label = radix_label, .input = radix_input},
    {.label = grouping_label, .input = grouping_input},
    {.label = op_mode_label, .input = op_mode_input},
    {.label = language_label, .input = language_input},
    {.label = day_count_label, .input = day_count_input},
    {.label = coupon_label, .input = coupon_input},
    {.label = tvm_label, .input = tvm_input},
};

}  // namespace

const char* day_count_label(const CalcState& state, int) {
    return text_lookup(state, flag_test(state, FLAG_CAL_360) ? TextId::CAL_360 : TextId::ACTUAL);
}
bool day_count_input(CalcState& state, int) { return toggle(state, FLAG_CAL_360); }

const char* coupon_label(const CalcState& state, int) {
    return text_lookup(state, flag_test(state, FLAG_ANNUAL) ? TextId::ANNUAL : TextId::SEMI_ANNUAL);
}
bool coupon_input(CalcState& state, int) { return toggle(state, FLAG_ANNUAL); }

namespace {

// The Mode key opens the menu; after RCL it recalls the settings as one
// number, after STO it sets them from the shown number. Insert on the
// language row opens the power-on text editor.
void mode_key(CalcState& state, KeyCode code) {
    if (code == KEY_INSERT) {
        if (state.menu_item == MODE_LANGUAGE_ROW) menu_enter(state, MenuId::POWER_ON_TEXT, true, true);
        return;
    }
    if (flag_test(state, FLAG_RCL)) {
        state.pending_arith = PENDING_ARITH_NONE;
        recall_value(state, settings_to_number(state));
        return;
    }
    if (flag_test(state, FLAG_STO)) {
        const std::uint8_t mode = state.op_mode;
        number_to_settings(state, display_value(state, false));
        // The stacks of one operating mode mean nothing to another.
        if (state.op_mode != mode) calc_finish(state);
        return;
    }
    menu_enter(state, MenuId::MODE, true, true);
}

constexpr KeyCode MODE_KEYS[] = {KEY_MODE, KEY_INSERT};

}  // namespace

const MenuTable MODE_MENU{.kind = MenuKind::MODE, .rows = MODE_ROWS, .keys = MODE_KEYS, .key_action = mode_key};
static_assert(MODE_ROWS[MODE_LANGUAGE_ROW].label == language_label);
