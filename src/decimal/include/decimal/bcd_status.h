#pragma once
// Status bookkeeping for computations of several steps: the status a chain of
// decimal operations reports, and the rule that no result the user sees is
// an infinity.
#include "decimal/bcd_arith.h"

inline bool bcd_is_infinity(const BcdReal& x) { return x.kind == KIND_PLUS_INF || x.kind == KIND_MINUS_INF; }

// The status of two steps in a row: the first failure, else inexact when
// either lost digits (the rounding's tie rule needs to know).
inline ErrorCode status_chain(ErrorCode first, ErrorCode second) {
    if (error_is_failure(first)) return first;
    if (error_is_failure(second)) return second;
    return first == ERR_INEXACT || second == ERR_INEXACT ? ERR_INEXACT : ERR_NONE;
}

// An infinity that no step reported becomes ERR_INF_RESULT: no result the
// user sees is an infinity.
inline ErrorCode status_check_infinity(ErrorCode status, const BcdReal& result) {
    if (!error_is_failure(status) && bcd_is_infinity(result)) return ERR_INF_RESULT;
    return status;
}

// Rounds a working result to 12 digits, then checks it for an infinity.
inline ErrorCode status_round(ErrorCode status, BcdReal& result) {
    if (error_is_failure(status)) return status;
    return status_check_infinity(bcd_round12(status, result), result);
}
