/*
 * Builds input for the statistics engines and turns their results into text that tests can
 * compare. A Pool places its items with statFirstSlot and statSecondSlot, and data() describes
 * them to the engine under test. Results come back through text12, which cuts the 15 stored digits
 * to 12 so that expected values can be written as short literals.
 */
#pragma once
// Test helpers: a 100-slot data pool filled with statistics items written as
// text, laid out as the calculator keeps them, with cash-flow-like filler
// below them that no engine may read.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "../decimal/bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "stats/stat_data.h"
#include "stats/stat_result.h"

struct Pool {
    static constexpr int SLOTS = 100;
    PackedReal slot[SLOTS];
    int count = 0;

    Pool(std::initializer_list<std::pair<const char*, const char*>> items) {
        for (auto& s : slot) s = bcd_pack(num("-777"));
        for (const auto& [x, y] : items) add(num(x), num(y));
    }
    // Two slots go to each item, so 50 items fill the pool; the caller must stop there. The count
    // is the index of the item being written and may rise only after both slots are set.
    void add(const BcdReal& x, const BcdReal& y) {
        slot[statFirstSlot(SLOTS, count)] = bcd_pack(x);
        slot[statSecondSlot(SLOTS, count)] = bcd_pack(y);
        ++count;
    }
    StatData data() const { return statData(slot, SLOTS, count); }
};

// A value as text after rounding to 12 digits, for readable comparisons:
// "12.5", "0.001", "-1.5E-12", "3E20", "nan:32", "inf".
inline std::string text12(BcdReal x) {
    if (x.kind == KIND_INVALID) return x.exponent ? "nan:" + std::to_string(x.exponent) : "nan";
    if (x.kind == KIND_PLUS_INF) return "inf";
    if (x.kind == KIND_MINUS_INF) return "-inf";
    // Round before reading the exponent, since a carry can raise it: 9.999999999999 (thirteen
    // nines) becomes 10.
    bcd_round12(ERR_NONE, x);
    if (bcd_is_zero(x)) return "0";
    std::string d;
    const std::uint64_t m = bcd_mantissa(x);
    for (int k = 0; k < 12; ++k) d += static_cast<char>('0' + ((m >> (4 * (14 - k))) & 0xF));
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    const int e = x.exponent;
    std::string s = x.kind == KIND_NEGATIVE ? "-" : "";
    // 120 is stored as digits 12 with e = 2, so the stripped zero is put back before the cut.
    if (e >= 0 && e < 12) {
        while (static_cast<int>(d.size()) < e + 1) d += '0';
        s += d.substr(0, static_cast<std::size_t>(e) + 1);
        if (static_cast<int>(d.size()) > e + 1) s += "." + d.substr(static_cast<std::size_t>(e) + 1);
    } else if (e < 0 && e >= -5) {
        s += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else {
        s += d.substr(0, 1);
        if (d.size() > 1) s += "." + d.substr(1);
        s += "E" + std::to_string(e);
    }
    return s;
}

inline std::string text12(const StatResult& r) {
    if (error_is_failure(r.status)) {
        EXPECT_EQ(KIND_INVALID, r.value.kind) << "a failed output must be invalid";
        EXPECT_EQ(r.status, r.value.exponent) << "a failed output carries its code";
        return "nan:" + std::to_string(r.status);
    }
    return text12(r.value);
}
