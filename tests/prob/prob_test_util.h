#pragma once
// What the probability tests share: number literals (from the decimal
// tests' helpers) and a comparison of results as the calculator shows them.
#include <gtest/gtest.h>

#include "../decimal/bcd_test_util.h"
#include "decimal/bcd_arith.h"

// r as shown: rounded to 12 digits.
inline BcdReal shown(BcdReal r) {
    bcd_round12(ERR_NONE, r);
    return r;
}

// Expects r, rounded to 12 digits, to be the value written (12 digits at
// most; "inf", "-inf", "nan" compare by kind).
inline ::testing::AssertionResult shows(const BcdReal& r, const char* expected) {
    const BcdReal e = num(expected);
    const BcdReal s = shown(r);
    const bool same = (e.kind == KIND_PLUS_INF || e.kind == KIND_MINUS_INF || e.kind == KIND_INVALID) ? s.kind == e.kind
                                                                                                      : same_bits(e, s);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << show(s) << ", expected " << expected;
}

// |a - b| in units of the 12th digit of b.
inline double units_apart(const BcdReal& a, const BcdReal& b) {
    BcdReal d;
    bcd_sub_wp(a, b, d);
    bcd_abs(d);
    if (bcd_is_zero(d)) return 0;
    double m = 0;
    for (int k = 14; k >= 0; --k) m = m * 10 + static_cast<double>((bcd_mantissa(d) >> (4 * k)) & 0xF);
    const int shift = d.exponent - b.exponent + 11 - 14;
    double scale = 1;
    for (int i = 0; i < (shift < 0 ? -shift : shift); ++i) scale *= 10;
    return shift < 0 ? m / scale : m * scale;
}
