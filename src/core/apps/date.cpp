// The date application (Date key): two dates and the days between them.
// "=" on a date computes it from the other date and the days (the day count
// plays no part there); "=" on the days counts them from Date 1 to Date 2,
// in actual days or 30/360 as the day-count row says. Dates are read and
// shown in the date order of the Mode menu, the day of the week included.
#include "core/key_codes.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"
#include "menus/menu.h"
#include "settings/setting_rows.h"

namespace {

// The largest number of days, either way, that the days row accepts.
constexpr std::int32_t DAYS_LIMIT = 2880000;

bool day_first(const CalcState& state) { return flag_test(state, FLAG_DATE_DMY); }

bool is_whole_number(const BcdReal& x) {
    return (x.kind == KIND_POSITIVE || x.kind == KIND_NEGATIVE) && bcd_is_integer(x);
}

// "Days Between" input: a whole number of at most DAYS_LIMIT days.
bool store_days(CalcState& state, int) {
    const BcdReal x = bcd_unpack(state.reg_x);
    BcdReal limit, magnitude = x;
    bcd_from_int(DAYS_LIMIT, limit);
    bcd_abs(magnitude);
    if (!is_whole_number(x) || bcd_less(limit, magnitude)) return true;
    state.date_days = bcd_pack(x);
    return false;
}

// target := from moved by the days register (backwards for Date 1). A day
// count that is no whole number, or a result outside the calendar, is
// refused and target keeps its value.
bool move_date(CalcState& state, PackedReal& target, PackedReal from, bool backwards) {
    const BcdReal days = bcd_unpack(state.date_days);
    BcdReal out;
    ErrorCode status = ERR_INVALID_INPUT;
    if (is_whole_number(days)) {
        // Counts beyond the int range saturate, which no date survives.
        const std::int32_t n = bcd_to_int(days);
        status = date_add_days(bcd_unpack(from), backwards ? -n : n, out, day_first(state));
    }
    if (error_is_failure(status) || out.kind != KIND_DATE) {
        state.error = ERR_INVALID_INPUT;
        return false;
    }
    target = bcd_pack(out);
    return true;
}

bool compute_date_1(CalcState& state, int) { return move_date(state, state.date_1, state.date_2, true); }
bool compute_date_2(CalcState& state, int) { return move_date(state, state.date_2, state.date_1, false); }

bool compute_days(CalcState& state, int) {
    BcdReal days;
    const ErrorCode status = date_days_between(bcd_unpack(state.date_1), bcd_unpack(state.date_2), days,
                                               day_first(state), flag_test(state, FLAG_CAL_360));
    if (error_is_failure(status)) {
        state.error = status;
        return false;
    }
    state.date_days = bcd_pack(days);
    return true;
}

constexpr MenuRow DATE_ROWS[] = {
    {.text = TextId::DATE_1,
     .variable = MENU_VARIABLE(date_1),
     .get = get_variable,
     .input = store_date,
     .calculate = compute_date_1},
    {.text = TextId::DATE_2,
     .variable = MENU_VARIABLE(date_2),
     .get = get_variable,
     .input = store_date,
     .calculate = compute_date_2},
    {.text = TextId::DAYS_BETWEEN,
     .variable = MENU_VARIABLE(date_days),
     .get = get_variable,
     .input = store_days,
     .calculate = compute_days},
    {.label = day_count_label, .input = day_count_input},
};

void date_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::DATE, false, true); }

constexpr KeyCode DATE_KEYS[] = {KEY_DATE};

void reset_date(CalcState& state) {
    state.date_1 = state.date_2 = PACKED_JANUARY_1_2008;
    state.date_days = PACKED_ZERO;
}

constexpr MenuKind RESET_FROM[] = {MenuKind::DATE};

}  // namespace

const MenuTable DATE_MENU{
    .kind = MenuKind::DATE,
    .rows = DATE_ROWS,
    .keys = DATE_KEYS,
    .key_action = date_key,
    .reset = {.clear = reset_date,
              .row = {.text = TextId::DATE, .input = reset_and_return<reset_date, TextId::DATE_RESET>},
              .opened_from = RESET_FROM}};
