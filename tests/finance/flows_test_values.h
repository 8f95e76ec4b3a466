#pragma once
// Helpers for the cash-flow, bond and depreciation tests: values written as
// text, cash-flow lists built from (amount, count) texts, interruptions.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../decimal/bcd_test_util.h"  // num(), show(), EXPECT_BCD_EQ
#include "decimal/bcd_arith.h"
#include "finance/cashflow.h"

struct TestList {
    std::vector<PackedReal> slots;

    TestList(std::initializer_list<std::pair<const char*, const char*>> groups) {
        for (const auto& [amount, count] : groups) {
            slots.push_back(bcd_pack(num(amount)));
            slots.push_back(bcd_pack(num(count)));
        }
    }
    CashFlowList view() const { return CashFlowList{slots.data(), static_cast<int>(slots.size() / 2)}; }
};

// An interruption that answers "stop" from a given count on, and records the
// counts it was asked with.
struct StopAt {
    int at;
    std::vector<int> seen;

    static bool check(void* self, int count) {
        auto* s = static_cast<StopAt*>(self);
        s->seen.push_back(count);
        return count >= s->at;
    }
    Interruption interruption() { return Interruption{check, this}; }
};

// Distance of a finite value from an expected text in units of the 12th
// significant digit of the expected value.
inline double units_off(const BcdReal& x, const char* expected) {
    if (!bcd_is_finite(x)) return 1e300;
    auto to_double = [](const BcdReal& v) {
        double m = 0;
        const std::uint64_t digits = bcd_mantissa(v);
        for (int i = 14; i >= 0; --i) m = m * 10 + static_cast<double>((digits >> (4 * i)) & 0xF);
        return (v.kind == KIND_NEGATIVE ? -m : m) * std::pow(10.0, v.exponent - 14);
    };
    const BcdReal e = num(expected);
    if (bcd_is_zero(e)) return bcd_is_zero(x) ? 0 : 1e300;
    return std::fabs(to_double(x) - to_double(e)) / std::pow(10.0, e.exponent - 11);
}

// The failed output of an engine: an invalid value carrying code.
inline bool carries(const BcdReal& x, ErrorCode code) { return x.kind == KIND_INVALID && x.exponent == code; }
