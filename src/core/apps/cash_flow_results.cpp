/*
 * Guards entry to a results menu by totalling the cash-flow list before any result is computed.
 */
#include "apps/cash_flow_results.h"

#include "data/data_pool.h"
#include "data/list_editor.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"

ErrorCode enter_results_menu(CalcState& state, MenuId entered, void (*compute)(CalcState&)) {
    BcdReal total, periods;
    const ErrorCode summed = cfTotals(pool_cash_flows(state), total, periods);
    BcdReal two;
    bcd_from_int(2, two);
    // The failure test comes first, so periods is not compared after a failed sum.
    if (error_is_failure(summed) || bcd_less(periods, two))
        return list_editor_open_instead(state, entered, MenuId::CASH_FLOW_LIST);
    compute(state);
    // Reports success whatever compute stored, since compute returns nothing.
    return ERR_NONE;
}

PackedReal cash_flow_output(const BcdReal& value) { return bcd_pack_result(value, ERR_NONE); }
