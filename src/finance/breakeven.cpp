// breakevenSolve: Profit = (Price - Cost) Quantity - Fixed for any variable.
#include "finance/breakeven.h"

#include "decimal/bcd_arith.h"
#include "tvm_wp.h"

ErrorCode breakevenSolve(const BreakevenValues& v, int item, BcdReal& result) {
    const BcdReal margin = wp_sub(v.price, v.cost);  // per unit
    // What the margin on the sold quantity has to bring in. With price 10, cost 6, fixed 400 and
    // profit 0 the margin is 4, so quantity = 400 / 4 = 100.
    const BcdReal to_cover = wp_add(v.fixed, v.profit);
    BcdReal q;
    switch (item) {
        case BREAKEVEN_FIXED: return tvm_store(wp_sub(wp_mul(margin, v.quantity), v.profit), result);
        case BREAKEVEN_PROFIT: return tvm_store(wp_sub(wp_mul(margin, v.quantity), v.fixed), result);
        case BREAKEVEN_COST:
            // Cost and price both use the margin needed per unit, to_cover / quantity: cost lies
            // that much below the price, price that much above the cost. A failed division puts
            // its error into result.
            if (const ErrorCode e = wp_div(to_cover, v.quantity, q); e != ERR_NONE) return tvm_fail(e, result);
            return tvm_store(wp_sub(v.price, q), result);
        case BREAKEVEN_PRICE:
            if (const ErrorCode e = wp_div(to_cover, v.quantity, q); e != ERR_NONE) return tvm_fail(e, result);
            return tvm_store(wp_add(v.cost, q), result);
        case BREAKEVEN_QUANTITY:
            // A margin of 0 leaves no quantity to solve for, so the status of the division
            // decides.
            if (const ErrorCode e = wp_div(to_cover, margin, q); e != ERR_NONE) return tvm_fail(e, result);
            return tvm_store(q, result);
        default: return tvm_fail(ERR_INVALID_INPUT, result);
    }
}
