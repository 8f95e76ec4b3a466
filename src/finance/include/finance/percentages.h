#pragma once
// The percentage calculations: markup on cost, markup on price, part of a
// total, and percent change over a number of compounding periods. Each
// solves one of its items from the others; items are numbered in the order
// of their sub-menu. Results are rounded to 12 digits; on an error the
// output is BCD_INVALID carrying the code (a division error, the error of a
// power, ERR_INVALID_INPUT as listed, or ERR_INVALID_INPUT for an item out of
// range).
#include "decimal/bcd_real.h"

// Markup on cost: M = 100 (Price - Cost) / Cost. Markup on price:
// M = 100 (Price - Cost) / Price.
enum MarkupItem : int {
    MARKUP_COST = 0,
    MARKUP_PRICE = 1,
    MARKUP_PERCENT = 2,
};
struct MarkupValues {
    BcdReal cost;
    BcdReal price;
    BcdReal percent;
};
ErrorCode markupOnCost(const MarkupValues& values, int item, BcdReal& result);
ErrorCode markupOnPrice(const MarkupValues& values, int item, BcdReal& result);

// Part %Tot = 100 Part / Total; each product and quotient rounded in turn.
enum PartOfTotalItem : int {
    PART_TOTAL = 0,
    PART_PART = 1,
    PART_PERCENT = 2,
};
struct PartOfTotalValues {
    BcdReal total;
    BcdReal part;
    BcdReal percent;
};
ErrorCode partOfTotal(const PartOfTotalValues& values, int item, BcdReal& result);

// New = Old (1 + %Change/100)^periods. periods must be a whole number > 0
// (else ERR_INVALID_INPUT). %Change from Old = 0 is 0 when New = 0 and
// ERR_INVALID_INPUT otherwise; with an even number of periods a change of
// sign has no real rate (ERR_INVALID_INPUT), with an odd number the real
// root is taken.
enum PercentChangeItem : int {
    CHANGE_OLD = 0,
    CHANGE_NEW = 1,
    CHANGE_PERCENT = 2,
};
struct PercentChangeValues {
    BcdReal old_value;
    BcdReal new_value;
    BcdReal percent;
    BcdReal periods;
};
ErrorCode percentChange(const PercentChangeValues& values, int item, BcdReal& result);
