#pragma once
// Breakeven analysis: Profit = (Price - Cost) Quantity - Fixed, solved for
// any one of its five variables. Results are rounded to 12 digits; on an
// error (a division by zero, such as Quantity with Price = Cost, or an item
// out of range) the output is BCD_INVALID carrying the code.
#include "decimal/bcd_real.h"

// The variables in the order of the menu's items.
enum BreakevenItem : int {
    BREAKEVEN_FIXED = 0,
    BREAKEVEN_COST = 1,
    BREAKEVEN_PRICE = 2,
    BREAKEVEN_PROFIT = 3,
    BREAKEVEN_QUANTITY = 4,
};

struct BreakevenValues {
    BcdReal fixed;
    BcdReal cost;
    BcdReal price;
    BcdReal profit;
    BcdReal quantity;
};

// Solves the item (a BreakevenItem, 0 ... 4) from the other four values.
ErrorCode breakevenSolve(const BreakevenValues& values, int item, BcdReal& result);
