#pragma once
// Helpers for the finance engine tests: TVM values from text, comparison
// within units of the 12th digit, and interruptions that count their polls.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "../decimal/bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "decimal/interruption.h"
#include "finance/tvm.h"

// N, I/YR, PV, PMT, FV, P/YR and C/YR (C/YR = P/YR unless given).
inline TvmValues tvm(const char* n, const char* iyr, const char* pv, const char* pmt, const char* fv,
                     const char* pyr = "12", const char* cyr = nullptr) {
    return {num(n), num(iyr), num(pv), num(pmt), num(fv), num(pyr), num(cyr ? cyr : pyr)};
}

// actual, rounded to 12 digits, lies within `units` of the 12th digit of
// expected.
inline ::testing::AssertionResult near12(const BcdReal& actual, const BcdReal& expected, int units = 1) {
    BcdReal r = actual;
    bcd_round12(ERR_NONE, r);
    BcdReal low = expected, high = expected;
    for (int k = 0; k < units; ++k) {
        bcd_next_toward(low, false);
        bcd_next_toward(high, true);
    }
    if (bcd_less_equal(low, r) && bcd_less_equal(r, high)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(r) << " is not within " << units << " unit(s) of " << show(expected);
}
inline ::testing::AssertionResult near12(const BcdReal& actual, const char* expected, int units = 1) {
    return near12(actual, num(expected), units);
}

// Counts its polls and asks to stop at a given count (never when 0).
struct PollCounter {
    int polls = 0;
    int last = 0;
    int stop_at = 0;
    bool in_order = true;

    Interruption interruption() { return {&PollCounter::check, this}; }
    static bool check(void* context, int count) {
        auto* p = static_cast<PollCounter*>(context);
        ++p->polls;
        if (count != p->last + 1) p->in_order = false;
        p->last = count;
        return p->stop_at != 0 && count >= p->stop_at;
    }
};

// Test names from the `name` field of a table row.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string n;
        for (const char* p = info.param.name; *p != 0; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    }
};
