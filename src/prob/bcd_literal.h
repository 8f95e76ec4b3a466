#pragma once
// Decimal constants written as their digits: bcd_literal("-0.764954496778438")
// or bcd_literal("7.37740564305450E-7") is a normalized BcdReal built at
// compile time. A text with more than 15 significant digits, or that is not
// a plain decimal number, does not compile: the constant tables keep exactly
// the digits they are written with.
#include <cstdint>

#include "decimal/bcd_real.h"

namespace prob_detail {

consteval BcdReal bcd_literal(const char* text) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    int kept = 0;  // significant digits so far
    int int_digits = 0;  // digits before the decimal mark
    int leading_zeros = 0;  // zeros before the first significant digit
    bool seen_mark = false;
    bool seen_digit = false;
    for (;; ++p) {
        if (*p == '.' && !seen_mark) {
            seen_mark = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        seen_digit = true;
        if (!seen_mark) ++int_digits;
        if (kept == 0 && *p == '0') {
            ++leading_zeros;
            continue;
        }
        if (kept == 15) throw "more than 15 significant digits";
        mantissa |= static_cast<std::uint64_t>(*p - '0') << (4 * (14 - kept));
        ++kept;
    }
    if (!seen_digit) throw "not a number";
    int exp10 = 0;
    if (*p == 'E') {
        ++p;
        const bool exp_negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        if (*p < '0' || *p > '9') throw "malformed exponent";
        for (; *p >= '0' && *p <= '9'; ++p) exp10 = exp10 * 10 + (*p - '0');
        if (exp_negative) exp10 = -exp10;
    }
    if (*p != '\0') throw "not a number";
    if (kept == 0) return BCD_ZERO;
    BcdReal r{negative ? KIND_NEGATIVE : KIND_POSITIVE, int_digits - leading_zeros - 1 + exp10, 0, 0};
    bcd_set_mantissa(r, mantissa);
    return r;
}

}  // namespace prob_detail

namespace prob_detail {

constexpr bool same_value(const BcdReal& x, const BcdReal& y) {
    return x.kind == y.kind && x.exponent == y.exponent && x.lo == y.lo && x.hi == y.hi;
}

static_assert(same_value(bcd_literal("1"), BCD_ONE));
static_assert(same_value(bcd_literal("0"), BCD_ZERO));
static_assert(same_value(bcd_literal("-0.00877967942005507"), BcdReal{KIND_NEGATIVE, -3, 0x42005507u, 0x08779679u}));
static_assert(same_value(bcd_literal("-20993367.1775789"), BcdReal{KIND_NEGATIVE, 7, 0x71775789u, 0x02099336u}));
static_assert(same_value(bcd_literal("7.37740564305450E-7"), BcdReal{KIND_POSITIVE, -7, 0x64305450u, 0x07377405u}));
static_assert(same_value(bcd_literal("1E-12"), BcdReal{KIND_POSITIVE, -12, 0, 0x01000000u}));

}  // namespace prob_detail
