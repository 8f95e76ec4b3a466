// The percentage calculations (%Calc key): a list of four calculations,
// each a menu of its own that INPUT on its row opens: markup on cost,
// markup on price, part of a total, and percent change over a number of
// compounding periods. In each, "=" solves a row from the others. "Cost"
// and "Price" of the markups are the breakeven registers. ON in one of
// them goes back to the list, on its row.
#include "apps/solved_row.h"
#include "finance/percentages.h"
#include "menus/menu.h"

namespace {

// The list's rows open the calculations.
template <MenuId Calculation>
bool open_calculation(CalcState& state, int row) {
    // Entering comes first and the return point is set after it, so the two assignments below are
    // what stands, whatever menu_enter leaves in those fields.
    menu_enter(state, Calculation, false, true);
    state.previous_menu = menu_slot(MenuId::PCT_CALC);
    // The narrowing loses nothing, since the list has four rows and row is 0 to 3. INPUT on "Part
    // of total", for instance, stores 2, and ON then lands on that row again.
    state.return_item = static_cast<std::uint8_t>(row);
    return false;
}

constexpr MenuRow PCT_CALC_ROWS[] = {
    {.text = TextId::MARKUP_COST, .input = open_calculation<MenuId::MARKUP_COST>},
    {.text = TextId::MARKUP_PRICE, .input = open_calculation<MenuId::MARKUP_PRICE>},
    {.text = TextId::PART_PCT_TOTAL, .input = open_calculation<MenuId::PART_OF_TOTAL>},
    {.text = TextId::PCT_CHANGE, .input = open_calculation<MenuId::PCT_CHANGE>},
};

BcdReal value(PackedReal p) { return bcd_unpack(p); }

// The row number doubles as the number of the unknown, so the values must be listed in the order
// of the table's rows. The unknown's old value is passed along too. "=" on Price, row 1, with cost
// 80 and markup 25 gives 100.
bool compute_markup_cost(CalcState& state, int row) {
    const MarkupValues values{value(state.brk_cost), value(state.brk_price), value(state.pct_markup_cost)};
    BcdReal solved;
    const ErrorCode status = markupOnCost(values, row, solved);
    // store_solved finds the target register through the current menu's table, so this function
    // belongs only in rows of the menu whose order it follows. On a failed status the solved value
    // is not looked at.
    return store_solved(state, row, status, solved);
}

// Cost and price are the registers markup on cost also uses, but the percentage is separate: cost
// 80 and price 100 make 20 here and 25 there. Solving one row leaves the other menu's percentage
// as it was.
bool compute_markup_price(CalcState& state, int row) {
    const MarkupValues values{value(state.brk_cost), value(state.brk_price), value(state.pct_markup_price)};
    BcdReal solved;
    const ErrorCode status = markupOnPrice(values, row, solved);
    return store_solved(state, row, status, solved);
}

// The total comes first, then the part: 120 and 30 with "=" on row 2 give 25.
bool compute_part_of_total(CalcState& state, int row) {
    const PartOfTotalValues values{value(state.pct_total), value(state.pct_part), value(state.pct_part_total)};
    BcdReal solved;
    const ErrorCode status = partOfTotal(values, row, solved);
    return store_solved(state, row, status, solved);
}

// The number of periods is an input to every solution but never the unknown, as its row has no
// calculate; row is therefore 0 to 2. Old 100, new 121 and 2 periods give 10 per period.
bool compute_change(CalcState& state, int row) {
    const PercentChangeValues values{value(state.pct_old), value(state.pct_new), value(state.pct_change),
                                     value(state.pct_periods)};
    BcdReal solved;
    const ErrorCode status = percentChange(values, row, solved);
    return store_solved(state, row, status, solved);
}

// Rows in the order of the engines' items.
constexpr MenuRow MARKUP_COST_ROWS[] = {
    {.text = TextId::COST,
     .variable = MENU_VARIABLE(brk_cost),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_markup_cost},
    {.text = TextId::PRICE,
     .variable = MENU_VARIABLE(brk_price),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_markup_cost},
    {.text = TextId::MARKUP_COST,
     .variable = MENU_VARIABLE(pct_markup_cost),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_markup_cost},
};
// Pins the engine's number for the percentage to its row. The table itself is not examined, so a
// row added or moved above it also needs the values in compute_markup_cost reordered.
static_assert(MARKUP_PERCENT == 2);

constexpr MenuRow MARKUP_PRICE_ROWS[] = {
    {.text = TextId::COST,
     .variable = MENU_VARIABLE(brk_cost),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_markup_price},
    {.text = TextId::PRICE,
     .variable = MENU_VARIABLE(brk_price),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_markup_price},
    {.text = TextId::MARKUP_PRICE,
     .variable = MENU_VARIABLE(pct_markup_price),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_markup_price},
};

constexpr MenuRow PART_OF_TOTAL_ROWS[] = {
    {.text = TextId::TOTAL,
     .variable = MENU_VARIABLE(pct_total),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_part_of_total},
    {.text = TextId::PART,
     .variable = MENU_VARIABLE(pct_part),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_part_of_total},
    {.text = TextId::PART_PCT_TOTAL,
     .variable = MENU_VARIABLE(pct_part_total),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_part_of_total},
};
static_assert(PART_PERCENT == 2);

// "Nb Periods" is only keyed in: above zero, and a whole number by the
// time a row is solved.
constexpr MenuRow PCT_CHANGE_ROWS[] = {
    {.text = TextId::OLD,
     .variable = MENU_VARIABLE(pct_old),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_change},
    {.text = TextId::NEW,
     .variable = MENU_VARIABLE(pct_new),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_change},
    {.text = TextId::PCT_CHANGE,
     .variable = MENU_VARIABLE(pct_change),
     .get = get_variable,
     .input = store_x,
     .calculate = compute_change},
    {.text = TextId::NB_PERIODS, .variable = MENU_VARIABLE(pct_periods), .get = get_variable, .input = store_positive},
};
// The solvable rows end here; the periods row follows as row 3.
static_assert(CHANGE_PERCENT == 2);

void pct_calc_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::PCT_CALC, false, true); }

constexpr KeyCode PCT_CALC_KEYS[] = {KEY_PCT_CALC};

// Cost and price are shared registers, so this reset clears them for breakeven as well.
void reset_pct_calc(CalcState& state) {
    state.pct_markup_price = state.pct_markup_cost = state.pct_old = state.pct_new = state.pct_change = PACKED_ZERO;
    state.pct_total = state.pct_part = state.pct_part_total = PACKED_ZERO;
    state.brk_cost = state.brk_price = PACKED_ZERO;
    // One, not zero, because the row accepts only values above zero; the change is then the plain
    // one from old to new.
    state.pct_periods = packed_small_int(1);
}

// All five tables below are of this kind, so one entry covers the list and its four calculations.
constexpr MenuKind RESET_FROM[] = {MenuKind::PERCENT};

}  // namespace

const MenuTable PCT_CALC_MENU{
    .kind = MenuKind::PERCENT,
    .rows = PCT_CALC_ROWS,
    .keys = PCT_CALC_KEYS,
    .key_action = pct_calc_key,
    .reset = {.clear = reset_pct_calc,
              .row = {.text = TextId::PCT_CALC, .input = reset_and_return<reset_pct_calc, TextId::PCT_CALC_RESET>},
              .opened_from = RESET_FROM}};
// The calculation menus have no key and no on_enter: they open from the list with the registers as
// last stored, and solving waits for "=".
const MenuTable MARKUP_COST_MENU{.kind = MenuKind::PERCENT, .rows = MARKUP_COST_ROWS};
const MenuTable MARKUP_PRICE_MENU{.kind = MenuKind::PERCENT, .rows = MARKUP_PRICE_ROWS};
const MenuTable PART_OF_TOTAL_MENU{.kind = MenuKind::PERCENT, .rows = PART_OF_TOTAL_ROWS};
const MenuTable PCT_CHANGE_MENU{.kind = MenuKind::PERCENT, .rows = PCT_CHANGE_ROWS};
