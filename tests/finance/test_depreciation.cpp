// Depreciation engines: the schedules of every method year by year, the
// start month or date, and every error.
#include "finance/depreciation.h"

#include "flows_test_values.h"

namespace {

DepInputs inputs(const char* cost, const char* salvage, const char* life, const char* start, const char* factor = "200",
                 bool day_first = false) {
    BcdReal s = num(start);
    if (s.exponent <= 1 && !bcd_is_integer(s)) s.kind = KIND_DATE;  // a date, as stored
    return DepInputs{num(cost), num(salvage), num(life), BCD_ONE, s, num(factor), day_first};
}

struct Schedule {
    DepMethod method;
    DepInputs in;
    // depreciation and remaining book value of years 1, 2, ...
    std::vector<std::pair<const char*, const char*>> years;
};

TEST(Depreciation, SchedulesYearByYear) {
    const Schedule schedules[] = {
        {DEP_STRAIGHT_LINE,
         inputs("10000", "1000", "5", "1"),
         {{"1800", "8200"}, {"1800", "6400"}, {"1800", "4600"}, {"1800", "2800"}, {"1800", "1000"}, {"0", "1000"}}},
        // starting in July: half a year first, the other half in year 6
        {DEP_STRAIGHT_LINE,
         inputs("10000", "1000", "5", "7"),
         {{"900", "9100"},
          {"1800", "7300"},
          {"1800", "5500"},
          {"1800", "3700"},
          {"1800", "1900"},
          {"900", "1000"},
          {"0", "1000"}}},
        // a life of four and a half years from July ends with calendar year 5
        {DEP_STRAIGHT_LINE,
         inputs("10000", "1000", "4.5", "7"),
         {{"1000", "9000"}, {"2000", "7000"}, {"2000", "5000"}, {"2000", "3000"}, {"2000", "1000"}, {"0", "1000"}}},
        {DEP_SOYD,
         inputs("10000", "1000", "5", "1"),
         {{"3000", "7000"}, {"2400", "4600"}, {"1800", "2800"}, {"1200", "1600"}, {"600", "1000"}, {"0", "1000"}}},
        {DEP_SOYD,
         inputs("10000", "1000", "5", "7"),
         {{"1500", "8500"}, {"2700", "5800"}, {"2100", "3700"}, {"1500", "2200"}, {"900", "1300"}, {"300", "1000"}}},
        // the last year takes what is left
        {DEP_DECLINING_BALANCE,
         inputs("10000", "1000", "5", "1"),
         {{"4000", "6000"}, {"2400", "3600"}, {"1440", "2160"}, {"864", "1296"}, {"296", "1000"}, {"0", "1000"}}},
        {DEP_DECLINING_BALANCE,
         inputs("10000", "1000", "5", "7"),
         {{"2000", "8000"},
          {"3200", "4800"},
          {"1920", "2880"},
          {"1152", "1728"},
          {"691.2", "1036.8"},
          {"0", "1036.8"}}},
        // the straight line of the rest overtakes in year 4
        {DEP_DB_CROSSOVER,
         inputs("10000", "0", "5", "1"),
         {{"4000", "6000"}, {"2400", "3600"}, {"1440", "2160"}, {"1080", "1080"}, {"1080", "0"}, {"0", "0"}}},
        // with this salvage it never does
        {DEP_DB_CROSSOVER,
         inputs("10000", "1000", "5", "1"),
         {{"4000", "6000"}, {"2400", "3600"}, {"1440", "2160"}, {"864", "1296"}, {"296", "1000"}}},
        {DEP_DB_CROSSOVER,
         inputs("10000", "0", "5", "7"),
         {{"2000", "8000"}, {"3200", "4800"}, {"1920", "2880"}, {"1152", "1728"}, {"1152", "576"}, {"576", "0"}}},
        // 1 July is the straight line from month 7, in either date order
        {DEP_FRENCH_SL,
         inputs("10000", "1000", "5", "7.012008"),
         {{"900", "9100"}, {"1800", "7300"}, {"1800", "5500"}, {"1800", "3700"}, {"1800", "1900"}, {"900", "1000"}}},
        {DEP_FRENCH_SL, inputs("10000", "1000", "5", "1.072008", "200", true), {{"900", "9100"}, {"1800", "7300"}}},
        // 15 January: 346 days of 360 in the first year
        {DEP_FRENCH_SL, inputs("10000", "1000", "5", "1.152008"), {{"1730", "8270"}, {"1800", "6470"}}},
        // coefficient 2 for five years: 40 %, straight line from year 4
        {DEP_AMORT_F,
         inputs("10000", "1000", "5", "1.152008"),
         {{"3600", "6400"}, {"2160", "4240"}, {"1296", "2944"}, {"972", "1972"}, {"972", "1000"}, {"0", "1000"}}},
        // starting in July: half of the first year's rate
        {DEP_AMORT_F,
         inputs("10000", "1000", "5", "7.152008"),
         {{"1800", "8200"}, {"2880", "5320"}, {"1728", "3592"}, {"1296", "2296"}, {"1296", "1000"}}},
        // coefficient 1.5 for three years: 50 %, straight line from year 2
        {DEP_AMORT_F, inputs("10000", "1000", "3", "1.152008"), {{"4500", "5500"}, {"2250", "3250"}, {"2250", "1000"}}},
        // below three years the French straight line
        {DEP_AMORT_F, inputs("10000", "1000", "2", "7.012008"), {{"2250", "7750"}, {"4500", "3250"}, {"2250", "1000"}}},
    };
    for (const Schedule& s : schedules) {
        DepInputs in = s.in;
        for (std::size_t y = 0; y < s.years.size(); ++y) {
            in.year = num(std::to_string(y + 1).c_str());
            DepResult r;
            EXPECT_LE(depByMethod(s.method, in, r), ERR_INEXACT);
            const BcdReal book = num(s.years[y].second);
            BcdReal depreciable;
            bcd_sub(book, in.salvage, depreciable);
            EXPECT_LE(units_off(r.depreciation, s.years[y].first), 0.5)
                << "method " << s.method << " year " << y + 1 << ": " << show(r.depreciation);
            EXPECT_LE(units_off(r.book_value, s.years[y].second), 0.5)
                << "method " << s.method << " year " << y + 1 << ": " << show(r.book_value);
            EXPECT_BCD_EQ(depreciable, r.depreciable_value) << "method " << s.method << " year " << y + 1;
        }
    }
}

TEST(Depreciation, YearZeroIsTheStartAndTheLastBookValueIsTheSalvage) {
    DepInputs in = inputs("657014.040496", "27.9245530042", "28", "1");
    DepResult r;
    in.year = BCD_ZERO;
    ASSERT_LE(depSoyd(in, r), ERR_INEXACT);
    EXPECT_BCD_EQ(BCD_ZERO, r.depreciation);
    EXPECT_BCD_EQ(num("657014.040496"), r.book_value);
    EXPECT_BCD_EQ(num("656986.115943"), r.depreciable_value);
    // after the last year the book holds exactly the salvage, for every method
    for (int method = 0; method < DEP_METHOD_COUNT; ++method) {
        DepInputs last = method >= DEP_FRENCH_SL ? inputs("657014.040496", "27.9245530042", "28", "1.012008") : in;
        last.year = num("28");
        ASSERT_LE(depByMethod(method, last, r), ERR_INEXACT) << method;
        EXPECT_BCD_EQ(num("27.9245530042"), r.book_value) << "method " << method;
        EXPECT_BCD_EQ(BCD_ZERO, r.depreciable_value) << "method " << method;
    }
}

struct DepFailure {
    DepMethod method;
    DepInputs in;
    const char* year;
};

TEST(Depreciation, InvalidInputsFailInAllThreeResults) {
    const DepFailure cases[] = {
        {DEP_STRAIGHT_LINE, inputs("1000", "1001", "5", "1"), "1"},  // cost below salvage
        {DEP_STRAIGHT_LINE, inputs("1000", "-1", "5", "1"), "1"},
        {DEP_STRAIGHT_LINE, inputs("1000", "100", "0", "1"), "1"},
        {DEP_STRAIGHT_LINE, inputs("1000", "100", "5", "13"), "1"},  // a month beyond December
        {DEP_STRAIGHT_LINE, inputs("1000", "100", "5", "0.5"), "1"},
        {DEP_STRAIGHT_LINE, inputs("1000", "100", "5", "1"), "1.5"},  // a year must be whole
        {DEP_SOYD, inputs("1000", "100", "0.5", "1"), "1"},  // life below 1
        {DEP_DECLINING_BALANCE, inputs("1000", "100", "0.5", "1"), "1"},
        {DEP_DECLINING_BALANCE, inputs("1000", "100", "5", "1", "0"), "1"},  // no factor
        {DEP_DB_CROSSOVER, inputs("1000", "100", "0.5", "1"), "1"},
        {DEP_FRENCH_SL, inputs("1000", "100", "5", "7"), "1"},  // not a date
        {DEP_FRENCH_SL, inputs("1000", "100", "5", "2.302008"), "1"},
        {DEP_AMORT_F, inputs("1000", "100", "4.5", "1.012008"), "1"},  // life must be whole
        {DEP_AMORT_F, inputs("1000", "100", "5", "13.012008"), "1"},
        // more calendar years to walk for the crossover than any schedule
        // has (a Life of 1E9 would take minutes)
        {DEP_DB_CROSSOVER, inputs("1000", "999", "1E9", "1"), "1E9"},
        {DEP_DB_CROSSOVER, inputs("1000", "999", "10001", "1"), "10001"},
    };
    for (const DepFailure& c : cases) {
        DepInputs in = c.in;
        in.year = num(c.year);
        DepResult r;
        EXPECT_EQ(depByMethod(c.method, in, r), ERR_INVALID_INPUT) << "method " << c.method;
        EXPECT_TRUE(carries(r.depreciation, ERR_INVALID_INPUT) && carries(r.book_value, ERR_INVALID_INPUT) &&
                    carries(r.depreciable_value, ERR_INVALID_INPUT))
            << "method " << c.method;
    }
    DepResult r;
    EXPECT_EQ(depByMethod(DEP_METHOD_COUNT, inputs("1000", "100", "5", "1"), r), ERR_INVALID_INPUT);
}

// Every method answers a huge Life in closed form, or (the crossover) as
// long as it walks no more than 10000 calendar years.
TEST(Depreciation, HugeLivesAnswerWithoutWalkingEveryYear) {
    for (int method = 0; method < DEP_METHOD_COUNT; ++method) {
        const bool french = method == DEP_FRENCH_SL || method == DEP_AMORT_F;
        DepInputs in = inputs("1000", "100", "1E9", french ? "1.012008" : "1");
        in.year = num("3");
        DepResult r;
        EXPECT_FALSE(error_is_failure(depByMethod(method, in, r))) << "method " << method;
        in.year = num("5E8");
        EXPECT_EQ(depByMethod(method, in, r) == ERR_INVALID_INPUT, method == DEP_DB_CROSSOVER) << "method " << method;
    }
    DepInputs in = inputs("1000", "999", "10000", "1");
    in.year = num("10000");
    DepResult r;
    EXPECT_EQ(ERR_NONE, depDbCrossover(in, r));
    EXPECT_TRUE(bcd_equal(r.book_value, num("999")));
    // a start in July: the declining balance by calendar years takes its
    // book value as a power, where a walk through 5E8 years would not end
    DepInputs july = inputs("1000", "100", "1E9", "7");
    july.year = num("5E8");
    EXPECT_FALSE(error_is_failure(depDecliningBalance(july, r)));
    EXPECT_TRUE(bcd_less(num("100"), r.book_value) && bcd_less(r.book_value, num("1000")));
}

TEST(Depreciation, WholeYearCoresTakeAssetYears) {
    DepResult r;
    // the short last year of a fractional life, then nothing
    ASSERT_EQ(depSLYear(num("10000"), num("1000"), num("4.5"), num("5"), r), ERR_NONE);
    EXPECT_LE(units_off(r.depreciation, "1000"), 0.5);
    ASSERT_EQ(depSLYear(num("10000"), num("1000"), num("4.5"), num("6"), r), ERR_NONE);
    EXPECT_BCD_EQ(BCD_ZERO, r.depreciation);
    EXPECT_BCD_EQ(num("1000"), r.book_value);
    // the last-year rule takes the rest only when asked for
    ASSERT_EQ(depDbYear(num("10000"), num("1000"), num("1"), num("1"), num("200"), true, r), ERR_NONE);
    EXPECT_LE(units_off(r.depreciation, "9000"), 0.5);
    ASSERT_EQ(depDbYear(num("10000"), num("1000"), num("1"), num("1"), num("50"), false, r), ERR_NONE);
    EXPECT_LE(units_off(r.depreciation, "5000"), 0.5);
    // a rate above 100 % takes everything in the first year
    ASSERT_EQ(depDbYear(num("10000"), num("1000"), num("2"), num("2"), num("300"), false, r), ERR_NONE);
    EXPECT_BCD_EQ(BCD_ZERO, r.depreciation);
    EXPECT_EQ(depSoydYear(num("10000"), num("1000"), num("0.5"), num("1"), r), ERR_INVALID_INPUT);
}

}  // namespace
