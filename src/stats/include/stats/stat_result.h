#pragma once
// One output of a statistics engine: a value, or the error that kept it from
// being computed. A failed output's value is invalid and carries its code in
// the exponent, as a stored failed value does, so that
// bcd_pack_result(r.value, r.status) stores either kind the way the menus
// show it (a number, or the "ER:" text of the code).
#include "decimal/bcd_real.h"

struct StatResult {
    BcdReal value = BCD_INVALID;
    ErrorCode status = ERR_NONE;
};

constexpr BcdReal statInvalidCarrying(ErrorCode code) { return BcdReal{KIND_INVALID, code, 0, 0}; }
constexpr StatResult statFailed(ErrorCode code) { return StatResult{statInvalidCarrying(code), code}; }
constexpr bool statOk(const StatResult& r) { return !error_is_failure(r.status); }
