#pragma once
// Test helpers: BcdReal literals written as text, and readable printing.
//   "1.5", "-2.50000000000500", "9.99999999999999E499", "1.012008d" (a date),
//   "inf", "-inf", "nan", "nan:31" (an invalid value carrying code 31),
//   "raw:K:E:HHHHHHHHHHHHHHHH" (kind, exponent and the 16 nibbles as they stand).
// Up to 16 significant digits; the first nonzero digit lands in D14 (a 16th
// digit goes to D15 only through the raw form).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "decimal/bcd_real.h"

inline BcdReal num(const char* text) {
    std::string s(text);
    if (s == "inf") return BCD_PLUS_INF;
    if (s == "-inf") return BCD_MINUS_INF;
    if (s == "nan") return BCD_INVALID;
    if (s.rfind("nan:", 0) == 0) {
        BcdReal r = BCD_INVALID;
        r.exponent = std::atoi(s.c_str() + 4);
        return r;
    }
    if (s.rfind("raw:", 0) == 0) {
        BcdReal r{};
        char hex[17] = {};
        std::sscanf(s.c_str(), "raw:%d:%d:%16s", &r.kind, &r.exponent, hex);
        bcd_set_mantissa(r, std::strtoull(hex, nullptr, 16));
        return r;
    }
    BcdReal r{KIND_POSITIVE, 0, 0, 0};
    std::size_t i = 0;
    if (s[i] == '-') {
        r.kind = KIND_NEGATIVE;
        ++i;
    }
    bool date = !s.empty() && s.back() == 'd';
    if (date) s.pop_back();
    std::uint64_t m = 0;
    int digits = 0, point_at = -1, lead = 0;  // lead: integer digits before the first nonzero one
    bool seen_nonzero = false;
    int int_digits = 0;
    for (; i < s.size() && s[i] != 'E' && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            point_at = int_digits;
            continue;
        }
        const int d = s[i] - '0';
        if (point_at < 0) ++int_digits;
        if (!seen_nonzero && d == 0) {
            ++lead;
            continue;
        }
        seen_nonzero = true;
        m = (m << 4) | static_cast<std::uint64_t>(d);
        ++digits;
    }
    int exp10 = 0;
    if (i < s.size()) exp10 = std::atoi(s.c_str() + i + 1);
    if (!seen_nonzero) return BCD_ZERO;
    if (digits > 15) ADD_FAILURE() << "too many digits in " << text;
    m <<= 4 * (15 - digits);
    // leading digit's exponent: integer digits counted before the first nonzero digit
    r.exponent = exp10 + int_digits - lead - 1;
    bcd_set_mantissa(r, m);
    if (date) r.kind = KIND_DATE;
    return r;
}

inline std::string show(const BcdReal& x) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{kind %d, exp %d, %08X%08X}", x.kind, x.exponent, x.hi, x.lo);
    return buf;
}

inline bool same_bits(const BcdReal& a, const BcdReal& b) {
    return a.kind == b.kind && a.exponent == b.exponent && a.lo == b.lo && a.hi == b.hi;
}

inline void PrintTo(const BcdReal& x, std::ostream* os) { *os << show(x); }

#define EXPECT_BCD_EQ(expected, actual) EXPECT_PRED_FORMAT2(::bcd_test_same_bits, expected, actual)
#define ASSERT_BCD_EQ(expected, actual) ASSERT_PRED_FORMAT2(::bcd_test_same_bits, expected, actual)

inline ::testing::AssertionResult bcd_test_same_bits(const char* e_expr, const char* a_expr, const BcdReal& e,
                                                     const BcdReal& a) {
    if (same_bits(e, a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a_expr << " is " << show(a) << ", expected " << e_expr << " = " << show(e);
}
