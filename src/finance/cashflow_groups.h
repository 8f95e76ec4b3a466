#pragma once
// Reading the groups of a cash-flow list, optionally keeping only the
// positive or only the negative amounts (the other ones read as 0).
#include "finance/cashflow.h"

namespace flows {

enum class AmountFilter {
    all,
    inflows,  // negative amounts read as 0
    outflows,  // amounts >= 0 read as 0
};

// cfGroup with the filter applied to the amount.
ErrorCode read_group(const CashFlowList& list, int j, AmountFilter filter, BcdReal& amount, BcdReal& count);

// cfPresentValue of the filtered list; the slope only when asked for (0
// otherwise).
ErrorCode present_value(const CashFlowList& list, const BcdReal& i, AmountFilter filter, bool with_slope,
                        CfPresentValue& out);

}  // namespace flows
