// Line fits of models 0-5, the best fit and the quadratic fit: worked
// examples, the items each model leaves out, and the failures.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "stats/reg_fit.h"
#include "stats_test_util.h"

namespace {

using Items = std::initializer_list<std::pair<const char*, const char*>>;

// slope, intercept, a, b, correlation, covariance
std::array<std::string, 6> outputs(const RegLineFit& f) {
    return {text12(f.slope), text12(f.intercept),   text12(f.a),
            text12(f.b),     text12(f.correlation), text12(f.covariance)};
}

struct LineCase {
    const char* name;
    RegModel model;
    Items items;
    ErrorCode status;
    // null: not compared (an intercept of 0 that is the difference of
    // nearly equal logarithms keeps their last-digit noise; b = e^t is 1)
    std::array<const char*, 6> expected;
};

constexpr Items NOISY = {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "5"}};

TEST(RegFitLine, Models) {
    const LineCase cases[] = {
        {"line", REG_LINEAR, {{"1", "2"}, {"2", "4"}, {"3", "6"}}, ERR_NONE, {"2", "0", "2", "0", "1", "2"}},
        {"logarithmic",
         REG_LOGARITHMIC,
         {{"1", "1"}, {"10", "3"}, {"100", "5"}},
         ERR_NONE,
         {"0.868588963807", "1", "0.868588963807", "1", "1", "4.60517018599"}},
        {"exponential",
         REG_EXPONENTIAL,
         {{"1", "3"}, {"2", "9"}, {"3", "27"}},
         ERR_NONE,
         {"1.09861228867", nullptr, "1.09861228867", "1", "1", "1.09861228867"}},
        {"power",
         REG_POWER,
         {{"1", "2"}, {"2", "16"}, {"3", "54"}},
         ERR_NONE,
         {"3", "0.69314718056", "3", "2", "1", "0.925901964312"}},
        {"base power",
         REG_BASE_POWER,
         {{"1", "3"}, {"2", "9"}, {"3", "27"}},
         ERR_NONE,
         {"1.09861228867", nullptr, "3", "1", "1", "1.09861228867"}},
        {"inverse",
         REG_INVERSE,
         {{"1", "7"}, {"2", "4"}, {"3", "3"}},
         ERR_NONE,
         {"6", "1", "6", "1", "1", "0.722222222222"}},
        {"noisy line", REG_LINEAR, NOISY, ERR_NONE, {"1.1", "0", "1.1", "0", "0.83152184062", "1.83333333333"}},
        {"noisy logarithmic",
         REG_LOGARITHMIC,
         NOISY,
         ERR_NONE,
         {"2.27676889019", "0.941076476927", "2.27676889019", "0.941076476927", "0.801440202916", "0.82282996372"}},
        {"noisy exponential",
         REG_EXPONENTIAL,
         NOISY,
         ERR_NONE,
         {"0.442284862919", "-0.255412811883", "0.442284862919", "0.774596669241", "0.840154760516", "0.737141438199"}},
        {"noisy power",
         REG_POWER,
         NOISY,
         ERR_NONE,
         {"0.970162665652", "0.0794920515066", "0.970162665652", "1.08273695337", "0.858169300703", "0.350619210592"}},
        {"noisy base power",
         REG_BASE_POWER,
         NOISY,
         ERR_NONE,
         {"0.442284862919", "-0.255412811883", "1.55625899778", "0.774596669241", "0.840154760516", "0.737141438199"}},
        {"noisy inverse",
         REG_INVERSE,
         NOISY,
         ERR_NONE,
         {"-3.87692307692", "4.76923076923", "-3.87692307692", "4.76923076923", "-0.762586691163", "-0.4375"}},
        // all points equal: 0/0 correlation reads 1, slope and intercept fail
        {"identical points",
         REG_LINEAR,
         {{"2", "3"}, {"2", "3"}, {"2", "3"}},
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "1", "0"}},
        // equal u whose ln is inexact still has no spread at all
        {"equal X under ln",
         REG_LOGARITHMIC,
         {{"2", "1"}, {"2", "5"}, {"2", "6"}},
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "1", "0"}},
        // two equal X whose logarithm is inexact: the means' last digit
        // would leave a spread of 1E-29, and the correlation "X/0"
        {"two equal X under ln",
         REG_POWER,
         {{"2.49312795182", "4"}, {"2.49312795182", "2"}},
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "1", "0"}},
        // both columns near 1E8 around inexact means: without the correction
        // for the means' last digit the slope is 143 units off
        {"both near 1E8",
         REG_LINEAR,
         {{"100000000.01", "200000000.03"}, {"100000000.02", "200000000.05"}, {"100000000.04", "200000000.12"}},
         ERR_NONE,
         {"3.07142857143", "-107142857.148", "3.07142857143", "-107142857.148", "0.99277775756", "0.000716666666667"}},
        {"equal Y under ln",
         REG_EXPONENTIAL,
         {{"1", "3"}, {"2", "3"}, {"5", "3"}},
         ERR_NONE,
         {"0", "1.09861228867", "0", "3", "1", "0"}},
        {"one item",
         REG_LINEAR,
         {{"1", "2"}},
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32"}},
        {"one item in the domain",
         REG_LOGARITHMIC,
         {{"-1", "2"}, {"3", "4"}, {"0", "1"}},
         ERR_INSUFFICIENT_DATA,
         {"nan:32", "nan:32", "nan:32", "nan:32", "nan:32", "nan:32"}},
        {"quadratic is no line",
         REG_QUADRATIC,
         {{"1", "2"}, {"2", "4"}},
         ERR_INVALID_INPUT,
         {"nan:24", "nan:24", "nan:24", "nan:24", "nan:24", "nan:24"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pool pool(c.items);
        RegLineFit f;
        EXPECT_EQ(c.status, regFitLine(pool.data(), c.model, f));
        const auto got = outputs(f);
        for (int i = 0; i < 6; ++i) {
            if (c.expected[i]) {
                EXPECT_EQ(c.expected[i], got[i]) << "output " << i;
            }
        }
    }
}

// An item whose X or Y lies outside the model's domain (or is no number)
// takes no part at all: the fit is the fit of the other items.
TEST(RegFitLine, ItemsOutsideTheDomainAreLeftOut) {
    struct Case {
        RegModel model;
        Items with, without;
    };
    const Case cases[] = {
        {REG_LOGARITHMIC,
         {{"0", "7"}, {"1", "1"}, {"-2", "9"}, {"10", "3"}, {"100", "4"}},
         {{"1", "1"}, {"10", "3"}, {"100", "4"}}},
        {REG_EXPONENTIAL,
         {{"1", "3"}, {"2", "-9"}, {"3", "27"}, {"4", "0"}, {"5", "80"}},
         {{"1", "3"}, {"3", "27"}, {"5", "80"}}},
        {REG_POWER,
         {{"1", "2"}, {"-2", "16"}, {"3", "-54"}, {"4", "100"}, {"5", "240"}},
         {{"1", "2"}, {"4", "100"}, {"5", "240"}}},
        {REG_INVERSE, {{"1", "7"}, {"0", "4"}, {"3", "3"}, {"4", "2"}}, {{"1", "7"}, {"3", "3"}, {"4", "2"}}},
        {REG_LINEAR,
         {{"1", "1"}, {"nan:31", "5"}, {"2", "nan:9"}, {"3", "2"}, {"4", "5"}},
         {{"1", "1"}, {"3", "2"}, {"4", "5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        RegLineFit with, without;
        EXPECT_EQ(ERR_NONE, regFitLine(Pool(c.with).data(), c.model, with));
        EXPECT_EQ(ERR_NONE, regFitLine(Pool(c.without).data(), c.model, without));
        EXPECT_EQ(outputs(without), outputs(with));
    }
}

TEST(RegBestFit, PicksTheFirstStrictlyLargestCorrelation) {
    struct Case {
        const char* name;
        Items items;
        RegModel best;
        const char* a;
    };
    const Case cases[] = {
        // models 2 and 4 fit ln Y on X alike; the earlier one wins the tie
        {"exponential", {{"1", "3"}, {"2", "9"}, {"3", "27"}}, REG_EXPONENTIAL, "1.09861228867"},
        {"line", {{"1", "2"}, {"2", "4.5"}, {"3", "7"}, {"4", "9.5"}}, REG_LINEAR, "2.5"},
        {"inverse", {{"1", "7"}, {"2", "4"}, {"3", "3"}}, REG_INVERSE, "6"},
        {"power", {{"1", "2"}, {"2", "16"}, {"3", "54"}}, REG_POWER, "3"},
        {"noisy", NOISY, REG_POWER, "0.970162665652"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegModel model = REG_QUADRATIC;
        RegLineFit fit;
        EXPECT_EQ(ERR_NONE, regBestFit(Pool(c.items).data(), model, fit));
        EXPECT_EQ(c.best, model);
        EXPECT_EQ(c.a, text12(fit.a));
    }
}

TEST(RegBestFit, NoSuccessfulFitKeepsTheModel) {
    RegModel model = REG_INVERSE;
    RegLineFit fit;
    fit.a = StatResult{num("42"), ERR_NONE};
    EXPECT_EQ(ERR_INSUFFICIENT_DATA, regBestFit(Pool({{"2", "3"}, {"2", "3"}}).data(), model, fit));
    EXPECT_EQ(REG_INVERSE, model);
    EXPECT_EQ("42", text12(fit.a));
}

TEST(RegFitQuadratic, CoefficientsAndFailures) {
    struct Case {
        const char* name;
        Items items;
        ErrorCode status;
        std::array<const char*, 3> abc;
    };
    const Case cases[] = {
        {"exact parabola", {{"0", "1"}, {"1", "2"}, {"2", "5"}, {"3", "10"}}, ERR_NONE, {"1", "0", "1"}},
        {"least squares",
         {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "5"}, {"5", "4.5"}},
         ERR_NONE,
         {"-0.0714285714286", "1.32857142857", "-0.1"}},
        // far from zero: the power sums of raw years would cancel most digits
        {"years",
         {{"2001", "3"}, {"2002", "7.5"}, {"2003", "9"}, {"2004", "14"}, {"2005", "21"}},
         ERR_NONE,
         {"0.607142857143", "-2427.96428571", "2427359.54286"}},
        {"a line", {{"-1", "-1"}, {"0", "1"}, {"1", "3"}, {"7", "15"}}, ERR_NONE, {"0", "2", "1"}},
        {"two items", {{"1", "2"}, {"2", "4"}}, ERR_INVALID_INPUT, {"nan:24", "nan:24", "nan:24"}},
        {"two usable items", {{"1", "2"}, {"2", "4"}, {"nan", "4"}}, ERR_INVALID_INPUT, {"nan:24", "nan:24", "nan:24"}},
        // only two distinct X: the normal equations are singular
        {"singular", {{"1", "1"}, {"1", "2"}, {"2", "3"}, {"2", "5"}}, ERR_NO_SOLUTION, {"nan:26", "nan:26", "nan:26"}},
        // rounding leaves the elimination a pivot that is not quite zero:
        // the equations would give a = 0, b = -0.0498113221067
        {"singular to the last digit",
         {{"1904.816", "-54.87"}, {"44.061", "15.65"}, {"44.061", "88.98"}, {"44.061", "8.82"}},
         ERR_NO_SOLUTION,
         {"nan:26", "nan:26", "nan:26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegCoefficients k;
        EXPECT_EQ(c.status, regFitQuadratic(Pool(c.items).data(), k));
        EXPECT_EQ(c.abc[0], text12(k.a));
        EXPECT_EQ(c.abc[1], text12(k.b));
        EXPECT_EQ(c.abc[2], text12(k.c));
    }
}

TEST(RegFitQuadratic, ItemsWithoutANumberAreLeftOut) {
    RegCoefficients with, without;
    EXPECT_EQ(ERR_NONE,
              regFitQuadratic(
                  Pool({{"0", "1"}, {"nan:9", "4"}, {"1", "2.5"}, {"2", "5"}, {"5", "nan"}, {"3", "9"}}).data(), with));
    EXPECT_EQ(ERR_NONE, regFitQuadratic(Pool({{"0", "1"}, {"1", "2.5"}, {"2", "5"}, {"3", "9"}}).data(), without));
    EXPECT_EQ(text12(without.a), text12(with.a));
    EXPECT_EQ(text12(without.b), text12(with.b));
    EXPECT_EQ(text12(without.c), text12(with.c));
}

}  // namespace
