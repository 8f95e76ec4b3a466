/*
 * Reads cash flow groups from the list's slots, where an amount is followed by its repeat count,
 * and totals them. The filtering reader and the totals both go through the same group check, and
 * the totals stop at the first group it rejects.
 */
#include "cashflow_groups.h"
#include "flows_math.h"

namespace {

// A stored date is an ordinary positive number here.
BcdReal plain(BcdReal x) {
    if (x.kind == KIND_DATE) x.kind = KIND_POSITIVE;
    return x;
}

}  // namespace

ErrorCode cfGroup(const CashFlowList& list, int j, BcdReal& amount, BcdReal& count) {
    amount = plain(bcd_unpack(list.slots[2 * j]));
    count = plain(bcd_unpack(list.slots[2 * j + 1]));
    // A count of zero passes, so callers must cope with empty groups. Both outputs are already
    // written when this fails.
    if (!bcd_is_finite(amount) || !bcd_is_finite(count) || bcd_is_negative(count) || !bcd_is_integer(count))
        return ERR_INVALID_INPUT;
    return ERR_NONE;
}

namespace flows {

ErrorCode read_group(const CashFlowList& list, int j, AmountFilter filter, BcdReal& amount, BcdReal& count) {
    const ErrorCode status = cfGroup(list, j, amount, count);
    // Only the amount is cleared: the count stays, so filtered flows still take up their periods.
    if (filter == AmountFilter::inflows && is_negative(amount)) amount = BCD_ZERO;
    if (filter == AmountFilter::outflows && !is_negative(amount)) amount = BCD_ZERO;
    return status;
}

}  // namespace flows

ErrorCode cfTotals(const CashFlowList& list, BcdReal& total, BcdReal& count_sum) {
    BcdReal sum = BCD_ZERO, counts = BCD_ZERO;
    for (int j = 0; j < list.groups; ++j) {
        BcdReal amount, count;
        if (cfGroup(list, j, amount, count) != ERR_NONE) {
            total = count_sum = flows::failed(ERR_INVALID_INPUT);
            return ERR_INVALID_INPUT;
        }
        // An amount of -50 with count 3 adds -150 here and 3 to the counts.
        sum = flows::add(sum, flows::mul(amount, count));
        counts = flows::add(counts, count);
    }
    total = sum;
    count_sum = counts;
    return flows::combine(flows::finish(ERR_NONE, total), flows::finish(ERR_NONE, count_sum));
}
