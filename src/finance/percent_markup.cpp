// Markup on cost and on price, and part of a total.
#include "decimal/bcd_arith.h"
#include "finance/percentages.h"
#include "tvm_wp.h"

namespace {

// 100 a / b.
ErrorCode percent_of(const BcdReal& a, const BcdReal& b, BcdReal& result) {
    // The quotient is formed first and then scaled by a decimal shift. A zero b ends here with the
    // division's own error code.
    BcdReal q;
    if (const ErrorCode e = wp_div(a, b, q); e != ERR_NONE) return tvm_fail(e, result);
    return tvm_store(wp_pow10(q, 2), result);
}

}  // namespace

// Cost is solved as 100 Price / (M + 100), so M = -100 has a zero divisor. With Price 100 and M 25
// it is 10000 / 125 = 80, and the Price case returns 80 + 20 = 100.
ErrorCode markupOnCost(const MarkupValues& v, int item, BcdReal& result) {
    switch (item) {
        case MARKUP_PERCENT: return percent_of(wp_sub(v.price, v.cost), v.cost, result);
        case MARKUP_COST: return percent_of(v.price, wp_add(v.percent, kTvmHundred), result);
        case MARKUP_PRICE: return tvm_store(wp_add(v.cost, wp_pow10(wp_mul(v.cost, v.percent), -2)), result);
        default: return tvm_fail(ERR_INVALID_INPUT, result);
    }
}

// The roles are swapped against markup on cost: M is a share of Price, so Price is the item that
// needs a division, and M = 100 makes its divisor zero. Cost 80 with M 20 gives 8000 / 80 = 100.
ErrorCode markupOnPrice(const MarkupValues& v, int item, BcdReal& result) {
    switch (item) {
        case MARKUP_PERCENT: return percent_of(wp_sub(v.price, v.cost), v.price, result);
        case MARKUP_COST: return tvm_store(wp_sub(v.price, wp_pow10(wp_mul(v.price, v.percent), -2)), result);
        case MARKUP_PRICE: return percent_of(v.cost, wp_sub(kTvmHundred, v.percent), result);
        default: return tvm_fail(ERR_INVALID_INPUT, result);
    }
}

ErrorCode partOfTotal(const PartOfTotalValues& v, int item, BcdReal& result) {
    // Every product and quotient is rounded as it is formed.
    BcdReal r;
    ErrorCode st = ERR_NONE;
    switch (item) {
        case PART_TOTAL:
            bcd_mul(kTvmHundred, v.part, r);
            // Part 30 at 15 percent gives 3000 / 15 = 200.
            st = bcd_div(r, v.percent, r);
            break;
        case PART_PART:
            bcd_div(v.percent, kTvmHundred, r);
            st = bcd_mul(r, v.total, r);
            break;
        case PART_PERCENT:
            bcd_mul(kTvmHundred, v.part, r);
            st = bcd_div(r, v.total, r);
            break;
        default: return tvm_fail(ERR_INVALID_INPUT, result);
    }
    // An inexact result is not a failure, so the status is not compared with ERR_NONE.
    if (error_is_failure(st)) return tvm_fail(st, result);
    return tvm_store(r, result);
}
