// The five-number summary: the median-of-halves rule on odd and even
// counts, frequencies expanding the list, unsorted input, and failures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "stats/stat_quartiles.h"
#include "stats_test_util.h"

namespace {

using Items = std::initializer_list<std::pair<const char*, const char*>>;

// The second text of an item is its Y or its frequency, depending on the column. Rows on the X
// column mostly put "0" there, which would be rejected as a frequency but plays no part for X.
struct Case {
    const char* name;
    Items items;
    StatColumn column;
    ErrorCode status;
    std::array<const char*, 5> expected;  // min, Q1, median, Q3, max
};

// With an odd count the middle value belongs to neither half: 1..5 splits into 1 2 and 4 5, giving
// 1.5 and 4.5. A single value has empty halves, and its quartiles are the value itself. The XY
// column ranks products, here 4, -2 and 9. An item whose value is no number is skipped, but one
// bad frequency fails the whole result; accepted frequencies are whole numbers from 1 to
// 2147483646. The huge row counts 4294967293 values, so its median sits at position 2147483647,
// the first of the 2s.
TEST(StatQuartiles, MedianOfHalves) {
    const Case cases[] = {
        {"1..5",
         {{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"1", "1.5", "3", "4.5", "5"}},
        {"1..6",
         {{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}, {"6", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"1", "2", "3.5", "5", "6"}},
        {"1..6 unsorted, duplicates",
         {{"5", "0"}, {"3", "0"}, {"6", "0"}, {"1", "0"}, {"3", "0"}, {"2", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"1", "2", "3", "5", "6"}},
        {"single value", {{"-4.5", "0"}}, STAT_COLUMN_X, ERR_NONE, {"-4.5", "-4.5", "-4.5", "-4.5", "-4.5"}},
        {"two values", {{"8", "0"}, {"-2", "0"}}, STAT_COLUMN_X, ERR_NONE, {"-2", "-2", "3", "8", "8"}},
        {"three values",
         {{"30", "0"}, {"10", "0"}, {"20", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"10", "10", "20", "30", "30"}},
        // the mean of two middle values is rounded to 12 digits
        {"rounded middle",
         {{"1", "0"}, {"1.00000000001", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"1", "1", "1", "1.00000000001", "1.00000000001"}},
        {"Y column",
         {{"1", "40"}, {"2", "10"}, {"3", "30"}, {"4", "20"}},
         STAT_COLUMN_SECOND,
         ERR_NONE,
         {"10", "15", "25", "35", "40"}},
        {"XY column", {{"1", "4"}, {"2", "-1"}, {"3", "3"}}, STAT_COLUMN_XY, ERR_NONE, {"-2", "-2", "4", "9", "9"}},
        // 10, 10, 10, 20
        {"frequencies",
         {{"10", "3"}, {"20", "1"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_NONE,
         {"10", "10", "10", "15", "20"}},
        // 1 x3, 5 x1, 9 x2: 1 1 1 5 9 9
        {"frequencies unsorted",
         {{"9", "2"}, {"1", "3"}, {"5", "1"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_NONE,
         {"1", "1", "3", "9", "9"}},
        // a count past 2^31: positions must not overflow
        {"huge frequencies",
         {{"1", "2147483646"}, {"2", "2147483646"}, {"3", "1"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_NONE,
         {"1", "1", "2", "2", "3"}},
        {"values without a number are left out",
         {{"nan:10", "1"}, {"4", "nan"}, {"2", "3"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"2", "2", "3", "4", "4"}},
        {"frequency zero",
         {{"1", "1"}, {"2", "0"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_INVALID_INPUT,
         {"nan:24", "nan:24", "nan:24", "nan:24", "nan:24"}},
        {"fractional frequency",
         {{"1", "1.5"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_INVALID_INPUT,
         {"nan:24", "nan:24", "nan:24", "nan:24", "nan:24"}},
        {"frequency 2^31 - 1",
         {{"1", "2147483647"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_INVALID_INPUT,
         {"nan:24", "nan:24", "nan:24", "nan:24", "nan:24"}},
        {"no item", {}, STAT_COLUMN_X, ERR_INSUFFICIENT_DATA, {"nan:32", "nan:32", "nan:32", "nan:32", "nan:32"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool is a named variable so that its slots outlive the StatData taken from it.
        const Pool pool(c.items);
        StatQuartiles q;
        EXPECT_EQ(c.status, statQuartiles(pool.data(), c.column, q));
        // The order must match that of expected, since the two are compared by index.
        const std::array<std::string, 5> got{text12(q.min), text12(q.q1), text12(q.median), text12(q.q3),
                                             text12(q.max)};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(c.expected[i], got[i]) << "output " << i;
    }
}

// A full pool of 50 items in descending order, with long runs of equal
// values: the sort must order them and stay within its buffers.
TEST(StatQuartiles, FullPoolDescendingWithRuns) {
    // Starts with no items; the 50 added below overwrite all 100 slots, so no filler remains.
    Pool pool({});
    for (int k = 0; k < 50; ++k) {
        BcdReal x;
        // Integer division makes the runs: k = 0 to 4 gives 50, k = 5 to 9 gives 45, and k = 45 to
        // 49 gives 5.
        bcd_from_int(50 - k / 5 * 5, x);  // 50 x5, 45 x5, ..., 5 x5
        pool.add(x, num("0"));
    }
    StatQuartiles q;
    EXPECT_EQ(ERR_NONE, statQuartiles(pool.data(), STAT_COLUMN_X, q));
    // sorted: 5 x5, 10 x5, ...; positions 12 (Q1 of 25 values) and 37
    EXPECT_EQ("5", text12(q.min));
    // Positions count from 0. Position 12 falls in the third run of five, hence 15.
    EXPECT_EQ("15", text12(q.q1));
    // An even count averages the two middle values: position 24 holds 25 and position 25 holds 30.
    EXPECT_EQ("27.5", text12(q.median));
    // The upper half starts at position 25, so its middle is 25 + 12 = 37, in the eighth run.
    EXPECT_EQ("40", text12(q.q3));
    EXPECT_EQ("50", text12(q.max));
}

}  // namespace
