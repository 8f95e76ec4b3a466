// Descriptive summaries of one column: the outputs of every column kind on
// small data sets, the rules that leave items out, and the failures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "stats/stat_summary.h"
#include "stats_test_util.h"

namespace {

using Items = std::initializer_list<std::pair<const char*, const char*>>;

// The outputs in field order: count, sum, sum_squares, mean, ssd,
// pop_variance, pop_sd, sample_variance, sample_sd, std_error.
std::array<std::string, 10> summarize(const Pool& pool, StatColumn column, unsigned wanted = STAT_WANT_ALL) {
    StatSummary s;
    statSummary(pool.data(), column, wanted, s);
    return {text12(s.count),     text12(s.sum),          text12(s.sum_squares), text12(s.mean),
            text12(s.ssd),       text12(s.pop_variance), text12(s.pop_sd),      text12(s.sample_variance),
            text12(s.sample_sd), text12(s.std_error)};
}

struct Case {
    const char* name;
    Items items;
    StatColumn column;
    ErrorCode status;
    std::array<const char*, 10> expected;
};

TEST(StatSummary, OutputsOfEachColumn) {
    const Case cases[] = {
        {"X of 1..5",
         {{"1", "9"}, {"2", "9"}, {"3", "9"}, {"4", "9"}, {"5", "9"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"5", "15", "55", "3", "10", "2", "1.41421356237", "2.5", "1.58113883008", "0.707106781187"}},
        {"Y of three pairs",
         {{"7", "1.5"}, {"8", "-2.25"}, {"9", "1E-3"}},
         STAT_COLUMN_SECOND,
         ERR_NONE,
         {"3", "-0.749", "7.312501", "-0.249666666667", "7.12550066667", "2.37516688889", "1.5411576457",
          "3.56275033333", "1.88752492257", "1.08976302215"}},
        {"XY products",
         {{"1", "2"}, {"2", "4.5"}, {"-3", "1"}},
         STAT_COLUMN_XY,
         ERR_NONE,
         {"3", "8", "94", "2.66666666667", "72.6666666667", "24.2222222222", "4.92160768674", "36.3333333333",
          "6.02771377334", "3.48010216964"}},
        // "1 Freq": 10 three times and 20 once; n is the sum of frequencies
        {"X by frequency",
         {{"10", "3"}, {"20", "1"}},
         STAT_COLUMN_X_BY_FREQUENCY,
         ERR_NONE,
         {"4", "50", "700", "12.5", "75", "18.75", "4.33012701892", "25", "5", "2.5"}},
        // a one-pass variance would lose every digit of the spread here
        {"near 1E8",
         {{"100000000.1", "0"}, {"100000000.2", "0"}, {"100000000.3", "0"}, {"100000000.4", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"4", "400000001", "4.00000002E16", "100000000.25", "0.05", "0.0125", "0.111803398875", "0.0166666666667",
          "0.129099444874", "0.0645497224368"}},
        // a mean whose 15 digits are not exact: its last digit alone would
        // add 35 units to the standard error
        {"near 1E8 around an inexact mean",
         {{"100000000.01", "0"}, {"100000000.02", "0"}, {"100000000.04", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"3", "300000000.07", "3.0000000014E16", "100000000.023", "0.000466666666667", "0.000155555555556",
          "0.0124721912892", "0.000233333333333", "0.0152752523165", "0.00881917103688"}},
        {"two identical values",
         {{"7", "0"}, {"7", "0"}},
         STAT_COLUMN_X,
         ERR_NONE,
         {"2", "14", "98", "7", "0", "0", "0", "0", "0", "0"}},
        {"one value: no sample outputs",
         {{"4", "0"}},
         STAT_COLUMN_X,
         ERR_INSUFFICIENT_DATA,
         {"1", "4", "16", "4", "0", "0", "0", "nan:32", "nan:32", "nan:32"}},
        {"no item",
         {},
         STAT_COLUMN_X,
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pool pool(c.items);
        StatSummary s;
        EXPECT_EQ(c.status, statSummary(pool.data(), c.column, STAT_WANT_ALL, s));
        const auto got = summarize(pool, c.column);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(c.expected[i], got[i]) << "output " << i;
    }
}

// An item is used only when its X is a number and, except for the X
// column, its second value too; left-out items count nowhere.
TEST(StatSummary, ItemsWithoutANumberAreLeftOut) {
    const Pool pool({{"1", "10"}, {"nan:9", "20"}, {"3", "nan:10"}, {"5", "30"}});
    EXPECT_EQ((std::array<std::string, 10>{"3", "9", "35", "3", "8", "2.66666666667", "1.63299316186", "4", "2",
                                           "1.15470053838"}),
              summarize(pool, STAT_COLUMN_X));
    EXPECT_EQ("2", summarize(pool, STAT_COLUMN_SECOND)[0]);
    EXPECT_EQ("40", summarize(pool, STAT_COLUMN_SECOND)[1]);
    EXPECT_EQ("160", summarize(pool, STAT_COLUMN_XY)[1]);  // 1*10 + 5*30
    EXPECT_EQ("40", summarize(pool, STAT_COLUMN_X_BY_FREQUENCY, STAT_WANT_COUNT)[0]);  // frequencies 10 + 30
}

TEST(StatSummary, BadFrequencyFailsEveryOutput) {
    for (const char* f : {"0", "1.5", "-2"}) {
        SCOPED_TRACE(f);
        const Pool pool({{"10", "3"}, {"20", f}});
        StatSummary s;
        EXPECT_EQ(ERR_INVALID_INPUT, statSummary(pool.data(), STAT_COLUMN_X_BY_FREQUENCY, STAT_WANT_ALL, s));
        for (const std::string& out : summarize(pool, STAT_COLUMN_X_BY_FREQUENCY)) EXPECT_EQ("nan:24", out);
    }
}

// Only the wanted outputs are written; a mean alone needs no second pass
// and a single item then is no failure.
TEST(StatSummary, WritesOnlyTheWantedOutputs) {
    const Pool pool({{"4", "0"}});
    StatSummary s;
    const StatResult marker{num("123"), ERR_NONE};
    s.sample_sd = s.ssd = marker;
    EXPECT_EQ(ERR_NONE, statSummary(pool.data(), STAT_COLUMN_X, STAT_WANT_MEAN | STAT_WANT_COUNT, s));
    EXPECT_EQ("4", text12(s.mean));
    EXPECT_EQ("123", text12(s.sample_sd));
    EXPECT_EQ("123", text12(s.ssd));
}

// The view reads only the statistics end of the pool, from the top down.
TEST(StatData, ItemsLieFromTheHighEndDown) {
    PackedReal slot[100];
    for (int i = 0; i < 100; ++i) slot[i] = bcd_pack(num("1000"));
    slot[99] = bcd_pack(num("1"));
    slot[98] = bcd_pack(num("2"));
    slot[97] = bcd_pack(num("3"));
    slot[96] = bcd_pack(num("4"));
    StatSummary s;
    statSummary(statData(slot, 100, 2), STAT_COLUMN_X, STAT_WANT_SUM, s);
    EXPECT_EQ("4", text12(s.sum));
    statSummary(statData(slot, 100, 2), STAT_COLUMN_SECOND, STAT_WANT_SUM, s);
    EXPECT_EQ("6", text12(s.sum));
    EXPECT_EQ(50, statData(slot, 100, 200).count);
    EXPECT_EQ(5, statData(slot, 10, 7).count);
    EXPECT_EQ(0, statData(slot, 100, -1).count);
}

}  // namespace
