/*
 * Screens operands before a prediction and turns its outcome into either a rounded number or an
 * invalid value that carries a code.
 */
#include "decimal/bcd_arith.h"
#include "reg_predict_common.h"

ErrorCode reg_operands_check(const BcdReal* const* operands, int count) {
    for (int i = 0; i < count; ++i) {
        const BcdReal& x = *operands[i];
        if (bcd_is_finite(x)) continue;
        if (x.kind == KIND_INVALID && error_is_failure(x.exponent) && x.exponent <= ERR_LAST_WITH_TEXT)
            return static_cast<ErrorCode>(x.exponent);
        return ERR_INVALID_INPUT;
    }
    return ERR_NONE;
}

ErrorCode reg_finish(ErrorCode status, BcdReal value, BcdReal& out) {
    if (!error_is_failure(status)) {
        // Rounding comes first, so the kind is tested on the rounded value.
        bcd_round12(status, value);
        if (value.kind == KIND_PLUS_INF || value.kind == KIND_MINUS_INF) status = ERR_INF_RESULT;
        else if (!bcd_is_finite(value)) status = ERR_INVALID_INPUT;
    }
    if (error_is_failure(status)) {
        // The code sits in the exponent, where reg_operands_check looks for it when this value
        // returns as an operand.
        out = BcdReal{KIND_INVALID, status, 0, 0};
        return status;
    }
    out = value;
    return ERR_NONE;
}
