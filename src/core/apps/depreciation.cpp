// The depreciation application (Depr key): one year of an asset's life by
// one of six methods. The rows are walked downwards: leaving "Life" makes
// "Start" fit the method, leaving "Year" computes the year's depreciation,
// remaining book value and remaining depreciable value, and going down from
// the last result moves on to the next year until the asset's life is over.
// "Factor" is a row only for the declining-balance methods; nothing is above
// the method row. A failed computation is stored in the three results, so
// each shows its label with the error text.
#include <iterator>

#include "core/key_codes.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"
#include "finance/depreciation.h"
#include "menus/menu.h"

namespace {

enum DepreciationRow : int {
    ROW_METHOD,
    ROW_LIFE,
    ROW_START,
    ROW_COST,
    ROW_SALVAGE,
    ROW_FACTOR,
    ROW_YEAR,
    ROW_DEPRECIATION,
    ROW_BOOK_VALUE,
    ROW_DEPRECIABLE_VALUE,
    DEPRECIATION_ROWS,
};

// The results registers, in the order of the result rows.
constexpr int RESULT_DEPRECIATION = 0;
constexpr int RESULT_BOOK_VALUE = 1;
constexpr int RESULT_DEPRECIABLE_VALUE = 2;

constexpr const char* METHOD_TEXTS[DEP_METHOD_COUNT] = {"SLine", "SOYD", "DecBal", "DBXover", "French SL", "Amort F"};

constexpr BcdReal THIRTEEN{KIND_POSITIVE, 1, 0, 0x01300000u};

int method(const CalcState& state) { return state.depr_method < DEP_METHOD_COUNT ? state.depr_method : 0; }
bool dated_start(const CalcState& state) { return method(state) >= DEP_FRENCH_SL; }
bool has_factor(const CalcState& state) {
    return method(state) == DEP_DECLINING_BALANCE || method(state) == DEP_DB_CROSSOVER;
}
bool day_first(const CalcState& state) { return flag_test(state, FLAG_DATE_DMY); }

bool is_start_month(const BcdReal& x) {
    return (x.kind == KIND_POSITIVE) && !bcd_less(x, BCD_ONE) && bcd_less(x, THIRTEEN);
}

constexpr MenuVariable result_variable(int i) {
    return static_cast<MenuVariable>(offsetof(CalcState, results) + sizeof(PackedReal) * static_cast<std::size_t>(i));
}

// --- rows --------------------------------------------------------------

const char* method_label(const CalcState& state, int) { return METHOD_TEXTS[method(state)]; }

bool next_method(CalcState& state, int) {
    state.depr_method = static_cast<std::uint8_t>((method(state) + 1) % DEP_METHOD_COUNT);
    return false;
}

// "Life": above 0; a whole number of years for the sum-of-digits and
// declining-balance methods, rounded to one.
bool store_life(CalcState& state, int) {
    BcdReal life = bcd_unpack(state.reg_x);
    if (!bcd_is_finite(life)) return true;
    const int m = method(state);
    if (m == DEP_SOYD || m == DEP_DECLINING_BALANCE || m == DEP_DB_CROSSOVER) {
        BcdReal whole;
        bcd_round_digits(life, 0, 0, whole);
        life = whole;
    }
    if (!bcd_less(BCD_ZERO, life)) return true;
    life.kind = KIND_POSITIVE;
    state.depr_life = bcd_pack(life);
    return false;
}

// "Start": a month 1 <= Start < 13 (fractions allowed), or a date for the
// French methods.
bool store_start(CalcState& state, int row) {
    if (dated_start(state)) return store_date(state, row);
    const BcdReal x = bcd_unpack(state.reg_x);
    if (!is_start_month(x)) return true;
    state.depr_start = state.reg_x;
    return false;
}

// A start that does not suit the method (left from another method) becomes
// the first month, or 1 January 2008.
void fit_start(CalcState& state) {
    BcdReal start = bcd_unpack(state.depr_start);
    if (!dated_start(state)) {
        if (!is_start_month(start)) state.depr_start = packed_small_int(1);
        return;
    }
    if (!date_is_valid(start, day_first(state))) {
        state.depr_start = PACKED_JANUARY_1_2008;
        return;
    }
    start.kind = KIND_DATE;  // a month number that spells a date is read as that date
    state.depr_start = bcd_pack(start);
}

void compute_results(CalcState& state) {
    const DepInputs in{
        .cost = bcd_unpack(state.depr_cost),
        .salvage = bcd_unpack(state.depr_salvage),
        .life = bcd_unpack(state.depr_life),
        .year = bcd_unpack(state.depr_year),
        .start = bcd_unpack(state.depr_start),
        .factor = bcd_unpack(state.depr_factor),
        .day_first = day_first(state),
    };
    DepResult out;
    const ErrorCode status = depByMethod(method(state), in, out);
    state.results[RESULT_DEPRECIATION] = menu_result(out.depreciation, status);
    state.results[RESULT_BOOK_VALUE] = menu_result(out.book_value, status);
    state.results[RESULT_DEPRECIABLE_VALUE] = menu_result(out.depreciable_value, status);
}

// The first year's start as a month number: Start itself, or for a start
// date its month and the share of the month before the day (a 30-day month,
// as the French methods count). Anything unusable counts as January.
BcdReal start_month(const CalcState& state) {
    const BcdReal start = bcd_unpack(state.depr_start);
    if (!dated_start(state)) return is_start_month(start) ? start : BCD_ONE;
    unsigned day = 0, month = 0, year = 0;
    bool leap = false;
    if (!date_parse(start, day, month, year, leap, day_first(state))) return BCD_ONE;
    BcdReal m, days_before, thirty, month_part, out;
    bcd_from_int(static_cast<std::int32_t>(month), m);
    bcd_from_int(static_cast<std::int32_t>((day < 30 ? day : 30) - 1), days_before);
    bcd_from_int(30, thirty);
    bcd_div(days_before, thirty, month_part);
    bcd_add(m, month_part, out);
    return out;
}

// The asset's life is over once Year is past Life + (start month - 1)/12.
bool past_last_year(const CalcState& state) {
    BcdReal offset, twelve, months_before, last;
    bcd_from_int(12, twelve);
    bcd_sub(start_month(state), BCD_ONE, months_before);
    bcd_div(months_before, twelve, offset);
    const ErrorCode status = bcd_add(bcd_unpack(state.depr_life), offset, last);
    const BcdReal year = bcd_unpack(state.depr_year);
    return error_is_failure(status) || !bcd_is_finite(year) || !bcd_is_finite(last) || bcd_less(last, year);
}

bool next_year(CalcState& state) {
    if (past_last_year(state)) return false;
    BcdReal year;
    if (error_is_failure(bcd_add(bcd_unpack(state.depr_year), BCD_ONE, year))) return false;
    state.depr_year = bcd_pack(year);
    return true;
}

// Up and Down. Every move is taken here; a refused one leaves everything
// as it was and does not repeat.
bool depreciation_step(CalcState& state, int direction, bool* repeat) {
    const int row = state.menu_item < DEPRECIATION_ROWS ? int{state.menu_item} : int{ROW_METHOD};
    int next = row;
    if (direction == 1) {
        if (row != ROW_METHOD) next = row - 1;
        if (next == ROW_FACTOR && !has_factor(state)) next = ROW_SALVAGE;
    } else {
        switch (row) {
            case ROW_LIFE:
                fit_start(state);
                next = ROW_START;
                break;
            case ROW_YEAR:
                compute_results(state);
                next = ROW_DEPRECIATION;
                break;
            case ROW_DEPRECIABLE_VALUE:
                if (next_year(state)) next = ROW_YEAR;
                break;
            default:
                next = row + 1;
                if (next == ROW_FACTOR && !has_factor(state)) next = ROW_YEAR;
                break;
        }
    }
    *repeat = next != row && next != ROW_METHOD;
    state.menu_item = static_cast<std::uint8_t>(next);
    // The row's value shows, unless a calculation is in progress.
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
    return true;
}

constexpr MenuRow DEPRECIATION_MENU_ROWS[] = {
    {.label = method_label, .input = next_method},
    {.text = TextId::LIFE, .variable = MENU_VARIABLE(depr_life), .get = get_variable, .input = store_life},
    {.text = TextId::START, .variable = MENU_VARIABLE(depr_start), .get = get_variable, .input = store_start},
    {.text = TextId::COST, .variable = MENU_VARIABLE(depr_cost), .get = get_variable, .input = store_nonnegative},
    {.text = TextId::SALVAGE, .variable = MENU_VARIABLE(depr_salvage), .get = get_variable, .input = store_nonnegative},
    {.text = TextId::FACTOR, .variable = MENU_VARIABLE(depr_factor), .get = get_variable, .input = store_positive},
    {.text = TextId::YEAR, .variable = MENU_VARIABLE(depr_year), .get = get_variable, .input = store_positive_integer},
    {.text = TextId::DEPRECIATION, .variable = result_variable(RESULT_DEPRECIATION), .get = get_variable},
    {.text = TextId::BOOK_VALUE, .variable = result_variable(RESULT_BOOK_VALUE), .get = get_variable},
    {.text = TextId::DEPRECIABLE_VALUE, .variable = result_variable(RESULT_DEPRECIABLE_VALUE), .get = get_variable},
};
static_assert(std::size(DEPRECIATION_MENU_ROWS) == DEPRECIATION_ROWS);

void depreciation_key(CalcState& state, KeyCode) {
    state.depr_year = packed_small_int(1);
    menu_enter(state, MenuId::DEPRECIATION, false, true);
}

constexpr KeyCode DEPRECIATION_KEYS[] = {KEY_DEPR};

void reset_depreciation(CalcState& state) {
    state.depr_method = 0;
    state.depr_cost = state.depr_salvage = PACKED_ZERO;
    state.depr_life = state.depr_year = state.depr_start = packed_small_int(1);
    state.depr_factor = packed_small_int(200);
}

constexpr MenuKind RESET_FROM[] = {MenuKind::DEPRECIATION};

}  // namespace

const MenuTable DEPRECIATION_MENU{
    .kind = MenuKind::DEPRECIATION,
    .on_key = depreciation_step,
    .rows = DEPRECIATION_MENU_ROWS,
    .keys = DEPRECIATION_KEYS,
    .key_action = depreciation_key,
    .reset = {.clear = reset_depreciation,
              .row = {.text = TextId::DEPRECIATION,
                      .input = reset_and_return<reset_depreciation, TextId::DEPRECIATION_RESET>},
              .opened_from = RESET_FROM}};
