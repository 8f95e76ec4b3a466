#pragma once
// Lower-tail probabilities formed as 1 - I from a 12-digit I keep only
// absolute digits: below 0.1 each unit of I's last digit is ten or more
// units of the result's. There the small side is computed directly.
#include "bcd_literal.h"
#include "beta_parts.h"
#include "wp_ops.h"

namespace prob_detail {

// The parameters and argument of one incomplete beta evaluation, with
// y = 1 - x as its caller formed it.
struct BetaArgs {
    BcdReal a, b, x, y;
};

// 1 - I_x(a, b), rounded: as that complement where it is 0.1 or more,
// else as I_y(b, a), its own value. Failures of the kernel pass through.
inline ErrorCode beta_complement(const BetaArgs& upper, BcdReal& r) {
    constexpr BcdReal kDirectBelow = bcd_literal("0.1");
    BcdReal i;
    const ErrorCode status = beta_incomplete_split(upper.a, upper.b, upper.x, upper.y, i);
    if (error_is_failure(status)) return r = i, status;
    const ErrorCode sub_status = bcd_sub(BCD_ONE, i, r);
    if (!(r < kDirectBelow)) return sub_status;
    return beta_incomplete_split(upper.b, upper.a, upper.y, upper.x, r);
}

}  // namespace prob_detail
