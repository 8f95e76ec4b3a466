// Breakeven (BrkEven key): Profit = (Price - Cost) Quantity - Fixed. Every
// row takes a value of zero or more; "=" solves the row from the other four.
#include "apps/solved_row.h"
#include "finance/breakeven.h"
#include "menus/menu.h"

namespace {

// Shared by all five rows: the row index doubles as the BreakevenItem to solve for. With Fixed
// 100, Cost 5, Price 10 and Quantity 30, "=" on "Profit" should give (10 - 5) * 30 - 100 = 50.
bool compute_breakeven(CalcState& state, int row) {
    // Filled by position, so the order here must follow the fields of BreakevenValues. The solved
    // row's own old value is passed in too.
    const BreakevenValues values{bcd_unpack(state.brk_fixed), bcd_unpack(state.brk_cost), bcd_unpack(state.brk_price),
                                 bcd_unpack(state.brk_profit), bcd_unpack(state.brk_quantity)};
    BcdReal solved;
    const ErrorCode status = breakevenSolve(values, row, solved);
    // The status is not tested here; it travels with the result, so store_solved gets both.
    return store_solved(state, row, status, solved);
}

// In the order of BreakevenItem.
constexpr MenuRow BREAKEVEN_ROWS[] = {
    {.text = TextId::FIXED,
     .variable = MENU_VARIABLE(brk_fixed),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_breakeven},
    {.text = TextId::COST,
     .variable = MENU_VARIABLE(brk_cost),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_breakeven},
    {.text = TextId::PRICE,
     .variable = MENU_VARIABLE(brk_price),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_breakeven},
    {.text = TextId::PROFIT,
     .variable = MENU_VARIABLE(brk_profit),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_breakeven},
    {.text = TextId::QUANTITY,
     .variable = MENU_VARIABLE(brk_quantity),
     .get = get_variable,
     .input = store_nonnegative,
     .calculate = compute_breakeven},
};
// Ties the last item's index to the row count, so a row added or dropped on one side alone stops
// the build. Two swapped rows would still pass, and "=" would then solve for the wrong item.
static_assert(BREAKEVEN_QUANTITY + 1 == static_cast<int>(sizeof BREAKEVEN_ROWS / sizeof BREAKEVEN_ROWS[0]));

void breakeven_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::BREAKEVEN, false, true); }

constexpr KeyCode BREAKEVEN_KEYS[] = {KEY_BRKEVEN};

// Named twice in the table below, as the clear action and inside the reset row's input, so both
// clear the same five registers.
void reset_breakeven(CalcState& state) {
    state.brk_fixed = state.brk_cost = state.brk_price = state.brk_profit = state.brk_quantity = PACKED_ZERO;
}

constexpr MenuKind RESET_FROM[] = {MenuKind::BREAKEVEN};

}  // namespace

const MenuTable BREAKEVEN_MENU{
    .kind = MenuKind::BREAKEVEN,
    .rows = BREAKEVEN_ROWS,
    .keys = BREAKEVEN_KEYS,
    .key_action = breakeven_key,
    .reset = {.clear = reset_breakeven,
              .row = {.text = TextId::BRKEVEN, .input = reset_and_return<reset_breakeven, TextId::BREAKEVEN_RESET>},
              .opened_from = RESET_FROM}};
