#pragma once
// Private to the decimal library: what addition and subtraction share
// before any digit work.
#include "bcd_finish.h"

namespace bcd {

// The second operand of a subtraction: a date counts as positive, zero and
// invalid values keep their kind.
constexpr std::int32_t negated_kind(std::int32_t k) {
    // written to compile without branches: kinds arrive in any order
    const std::int32_t flipped = static_cast<std::uint32_t>(k + 2) <= 4u ? -k : k;
    return k == KIND_DATE ? KIND_NEGATIVE : flipped;
}

// x + y when either is not finite (y's sign from ykind); always status 0.
inline void add_special(const BcdReal& x, const BcdReal& y, std::int32_t ykind, BcdReal& r) {
    if (is_invalid_kind(x.kind) || is_invalid_kind(ykind)) {
        r = BCD_INVALID;
    } else if (!is_inf_kind(ykind)) {
        r = x;
    } else if (!is_inf_kind(x.kind)) {
        r = y;
        r.kind = ykind;
    } else if (x.kind == ykind) {
        r = x;
    } else {
        r = BCD_INVALID;
    }
}

}  // namespace bcd
