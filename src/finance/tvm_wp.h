#pragma once
// Working-precision arithmetic as values for the engines of this family
// (TVM, amortization, interest conversion, breakeven, percentages): the
// formulas read as written, and each engine checks the statuses that its
// steps define.
#include "decimal/bcd_working_values.h"

// x / y; a division error (zero divisor) is returned as it stands.
inline ErrorCode wp_div(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    const ErrorCode st = bcd_div_wp(x, y, r);
    return error_is_failure(st) ? st : ERR_NONE;
}
// a * 10^k by the exponent alone (a percentage is an exponent shift).
inline BcdReal wp_pow10(BcdReal a, int k) {
    if (bcd_is_finite(a) && !bcd_is_zero(a)) a.exponent += k;
    return a;
}

constexpr BcdReal kTvmHundred{KIND_POSITIVE, 2, 0, 0x01000000u};

// A failed output: invalid, carrying the code.
inline ErrorCode tvm_fail(ErrorCode code, BcdReal& out) {
    out = BCD_INVALID;
    out.exponent = code;
    return code;
}

// Rounds a solved value into out. A value beyond the 12-digit range fails
// as an infinite result; one that is not a number came from an input that
// was not one.
inline ErrorCode tvm_store(BcdReal value, BcdReal& out) {
    bcd_round12(ERR_NONE, value);
    if (value.kind == KIND_INVALID) return tvm_fail(ERR_INVALID_INPUT, out);
    if (!bcd_is_finite(value)) return tvm_fail(ERR_INF_RESULT, out);
    out = value;
    return ERR_NONE;
}

// P/YR, C/YR and the like: a positive whole number.
inline bool tvm_positive_integer(const BcdReal& x) {
    return bcd_is_finite(x) && !bcd_is_zero(x) && x.kind != KIND_NEGATIVE && bcd_is_integer(x);
}
