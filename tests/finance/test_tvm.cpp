// The TVM engines: the closed-form solves, the I/YR iteration, and every
// error they report.
#include "finance/tvm.h"
#include "finance_test_util.h"

namespace {

using Solve = ErrorCode (*)(const TvmValues&, bool, BcdReal&);

ErrorCode solve_iyr(const TvmValues& v, bool begin, BcdReal& out) { return tvmSolveIYR(v, begin, Interruption{}, out); }

TEST(Tvm, ThirtyYearMortgage) {
    TvmValues v = tvm("360", "6.5", "200000", "0", "0");
    ASSERT_EQ(tvmSolvePMT(v, false, v.pmt), ERR_NONE);
    EXPECT_TRUE(same_bits(v.pmt, num("-1264.13604699"))) << show(v.pmt);

    // Every other register solves back from the rounded payment. Its
    // rounding moves the exact rate to 6.50000000003096 and N to
    // 359.999999996427 (from the equation at 40 digits).
    BcdReal r;
    TvmValues w = v;
    w.iyr = num("3");  // an unrelated starting guess
    ASSERT_EQ(tvmSolveIYR(w, false, Interruption{}, r), ERR_NONE);
    EXPECT_TRUE(near12(r, "6.50000000003"));
    ASSERT_EQ(tvmSolveN(v, false, r), ERR_NONE);
    EXPECT_TRUE(near12(r, "359.999999996"));
    ASSERT_EQ(tvmSolvePV(v, false, r), ERR_NONE);
    EXPECT_TRUE(near12(r, "200000"));
    ASSERT_EQ(tvmSolveFV(v, false, r), ERR_NONE);
    EXPECT_TRUE(bcd_mag_less(r, num("0.01"))) << show(r);
}

TEST(Tvm, RatesNearZeroEndWithinTheIterationBudget) {
    // At rates near zero the relative change of r stays at rounding noise;
    // the iteration must still end, well before an interruption check at
    // 200 polls would give up. Both came from the reference check.
    struct {
        TvmValues v;
        bool begin;
        const char* near;  // the exact I/YR, to 1E-9
    } cases[] = {
        {tvm("18", "5", "1000", "-50", "-100"), false, "0"},
        {tvm("15", "0", "-8.60803644269", "62670.8861411", "-940054.68408", "2"), true, "0"},
        {tvm("58.9580325859", "0", "7.29152404354", "108.70182299", "-6420.27781677", "26"), false, "0.0578086617"},
    };
    for (const auto& c : cases) {
        PollCounter counter;
        counter.stop_at = 200;
        BcdReal r;
        ASSERT_EQ(tvmSolveIYR(c.v, c.begin, counter.interruption(), r), ERR_NONE) << c.near;
        EXPECT_LT(counter.polls, 50) << c.near;
        BcdReal diff;
        bcd_sub(r, num(c.near), diff);
        EXPECT_TRUE(bcd_mag_less(diff, num("1E-9"))) << show(r);
    }
}

struct Known {
    const char* name;
    Solve solve;
    TvmValues values;
    bool begin;
    const char* expected;  // correctly rounded, from the TVM equation
};

const Known kKnown[] = {
    {"begin-mode payment", tvmSolvePMT, tvm("360", "6.5", "200000", "0", "0"), true, "-1257.32553368"},
    {"begin-mode FV", tvmSolveFV, tvm("12", "12", "0", "-100", "0"), true, "1280.93280433"},
    {"four payments a year", tvmSolvePMT, tvm("40", "8", "10000", "0", "0", "4"), false, "-365.557477973"},
    {"compounding twice a year, paying monthly", tvmSolvePMT, tvm("300", "6", "100000", "0", "0", "12", "2"), false,
     "-639.806623677"},
    {"rate of a begin-mode series", solve_iyr, tvm("360", "0", "200000", "-1257.32553368", "0"), true, "6.5"},
    {"rate with C/YR != P/YR", solve_iyr, tvm("300", "0", "100000", "-639.806623677", "0", "12", "2"), false, "6"},
    // I/YR = 0: N = -(PV+FV)/PMT, PV = -(PMT N + FV), FV = -(PV + PMT N), PMT = -(PV+FV)/N.
    {"zero rate N", tvmSolveN, tvm("0", "0", "1000", "-50", "-100"), false, "18"},
    {"zero rate PV", tvmSolvePV, tvm("18", "0", "0", "-50", "-100"), false, "1000"},
    {"zero rate FV", tvmSolveFV, tvm("18", "0", "1000", "-50", "0"), false, "-100"},
    {"zero rate PMT", tvmSolvePMT, tvm("18", "0", "1000", "0", "-100"), false, "-50"},
    // No payments: the closed form (-FV/PV)^(1/N) - 1.
    {"doubling in 10 years", solve_iyr, tvm("10", "0", "-1", "0", "2", "1"), false, "7.17734625363"},
    {"single period", solve_iyr, tvm("1", "0", "-100", "0", "110", "1"), false, "10"},
    // Growth within a few units of the 12th digit: (-FV/PV)^(1/N) - 1 through
    // a power of the ratio keeps only the digits that 1 + i holds (4.4423566E-4).
    {"rate of a tiny growth", solve_iyr, tvm("0.483729664408", "0", "325440.475102", "0", "-325440.477018", "365"),
     false, "4.44236341927E-4"},
    // A value nearly gone: -FV/PV - 1 rounds to -1 (no logarithm, "No
    // Solution") or keeps few digits of the ratio (-54.2339302358).
    {"rate of a value nearly gone", solve_iyr,
     tvm("395.270995826", "0", "104179.439671", "0", "-1.49503279808E-42", "1"), false, "-23.8813461839"},
    {"rate of a value mostly gone", solve_iyr, tvm("107", "0", "-611400.504328", "0", "8.35758851358E-11", "2"), false,
     "-57.8437280732"},
    // s = 100, d = -200: iterated; (1+i)^2 - 3(1+i) - 2 = 0.
    {"iterated two-period rate", solve_iyr, tvm("2", "0", "100", "-300", "100", "1"), false, "256.155281281"},
    {"N of a savings plan", tvmSolveN, tvm("0", "5", "0", "-100", "10000", "12"), false, "83.767639283"},
};

class TvmKnown : public ::testing::TestWithParam<Known> {};

TEST_P(TvmKnown, MatchesTheEquation) {
    const Known& k = GetParam();
    BcdReal r;
    ASSERT_EQ(k.solve(k.values, k.begin, r), ERR_NONE) << k.name;
    EXPECT_TRUE(near12(r, k.expected)) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TvmKnown, ::testing::ValuesIn(kKnown), CaseName());

TEST(Tvm, PeriodicRate) {
    BcdReal i;
    ASSERT_EQ(tvmPeriodicRate(num("6"), num("12"), num("2"), i), ERR_NONE);
    EXPECT_TRUE(near12(i, "0.00493862203120"));  // 1.03^(1/6) - 1
    ASSERT_EQ(tvmPeriodicRate(num("6"), num("12"), num("12"), i), ERR_NONE);
    EXPECT_TRUE(same_bits(i, num("0.005")));
    ASSERT_EQ(tvmPeriodicRate(BCD_ZERO, num("12"), num("2"), i), ERR_NONE);
    EXPECT_TRUE(bcd_is_zero(i));
}

TEST(Tvm, CompoundFactorsAndSlope) {
    BcdReal f, a, slope;
    ASSERT_EQ(tvmCompoundFactors(num("12"), BCD_ZERO, true, f, a), ERR_NONE);
    EXPECT_TRUE(same_bits(f, BCD_ONE) && same_bits(a, num("-12")));
    ASSERT_EQ(tvmCompoundFactors(num("2"), num("0.1"), false, f, a), ERR_NONE);
    EXPECT_TRUE(near12(f, "1.21") && near12(a, "2.1"));
    EXPECT_EQ(tvmCompoundFactors(num("1E6"), num("1"), false, f, a), ERR_OVERFLOW);

    // (n - A)/r at r = 0 is -n(n-1)/2; the series (small r) and the quotient
    // against values from the definition. The quotient inherits A's last
    // digits divided by r, so it may be a few units off where r is small.
    ASSERT_EQ(tvmAnnuitySlope(num("360"), BCD_ZERO, num("360"), slope), ERR_NONE);
    EXPECT_TRUE(near12(slope, "-64620"));
    const struct {
        const char* r;
        const char* slope;
    } kSlopes[] = {
        {"1E-9", "-64620.0077113"}, {"1E-5", "-64697.1820726"}, {"0.001", "-73071.610324"}, {"0.05", "-16990550963.5"}};
    for (const auto& k : kSlopes) {
        tvmCompoundFactors(num("360"), num(k.r), false, f, a);
        ASSERT_EQ(tvmAnnuitySlope(a, num(k.r), num("360"), slope), ERR_NONE);
        EXPECT_TRUE(near12(slope, k.slope, 3)) << k.r;
    }
}

struct Failure {
    const char* name;
    Solve solve;
    TvmValues values;
    ErrorCode code;
};

const Failure kFailures[] = {
    {"P/YR zero", tvmSolvePMT, tvm("360", "6.5", "1000", "0", "0", "0"), ERR_INVALID_PCYR},
    {"P/YR fractional", tvmSolveFV, tvm("360", "6.5", "1000", "0", "0", "1.5"), ERR_INVALID_PCYR},
    {"C/YR negative", tvmSolveN, tvm("360", "6.5", "1000", "-10", "0", "12", "-2"), ERR_INVALID_PCYR},
    {"P/YR checked before I/YR", solve_iyr, tvm("360", "-200", "1000", "-10", "0", "0"), ERR_INVALID_PCYR},
    {"I/YR at -100", tvmSolvePV, tvm("360", "-100", "0", "-10", "0"), ERR_INVALID_IPCT},
    {"I/YR below -100", tvmSolveFV, tvm("360", "-150", "0", "-10", "0"), ERR_INVALID_IPCT},
    {"rate with N = 0", solve_iyr, tvm("0", "5", "-100", "0", "110"), ERR_INVALID_N},
    {"rate with negative N", solve_iyr, tvm("-3", "5", "-100", "0", "110"), ERR_INVALID_N},
    {"rate with N = 0.99999 and payments", solve_iyr, tvm("0.99999", "5", "-100", "-1", "110"), ERR_INVALID_N},
    {"rate with N = 1E9 and payments", solve_iyr, tvm("1E9", "5", "-100", "-1", "110"), ERR_INVALID_N},
    {"N at zero rate would be negative", tvmSolveN, tvm("0", "0", "1000", "50", "0"), ERR_INVALID_INPUT},
    {"N with no payments and no rate", tvmSolveN, tvm("0", "0", "1000", "0", "-1000"), ERR_MANY_OR_NO_SOLUTIONS},
    {"N when interest outruns the payments", tvmSolveN, tvm("0", "12", "1000", "-5", "0"), ERR_NO_SOLUTION},
    {"N when interest equals the payments", tvmSolveN, tvm("0", "12", "1000", "-10", "0"), ERR_MANY_OR_NO_SOLUTIONS},
    {"PMT over zero periods, balanced", tvmSolvePMT, tvm("0", "6", "1000", "0", "-1000"), ERR_MANY_OR_NO_SOLUTIONS},
    {"PMT over zero periods, unbalanced", tvmSolvePMT, tvm("0", "6", "1000", "0", "0"), ERR_NO_SOLUTION},
    {"rate of same-signed ends", solve_iyr, tvm("2", "5", "100", "-300", "400", "1"), ERR_MANY_OR_NO_SOLUTIONS},
    {"rate from nothing to nothing", solve_iyr, tvm("10", "5", "0", "0", "0"), ERR_MANY_OR_NO_SOLUTIONS},
    {"rate from nothing to something", solve_iyr, tvm("10", "5", "0", "0", "100"), ERR_NO_SOLUTION},
    {"rate of a growing debt paid back", solve_iyr, tvm("10", "5", "100", "0", "100"), ERR_NO_SOLUTION},
    {"FV past the largest number", tvmSolveFV, tvm("1E6", "100", "1", "0", "0", "1"), ERR_OVERFLOW},
    {"FV rounding past the largest number", tvmSolveFV, tvm("1", "10", "9.99999999999E499", "0", "0", "1"),
     ERR_INF_RESULT},
    {"a register that is not a number",
     tvmSolvePMT,
     {num("360"), num("6"), BCD_INVALID, BCD_ZERO, BCD_ZERO, num("12"), num("12")},
     ERR_INVALID_INPUT},
};

class TvmFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(TvmFailure, ReportsTheError) {
    const Failure& c = GetParam();
    BcdReal r = num("7");
    EXPECT_EQ(c.solve(c.values, false, r), c.code) << c.name;
    EXPECT_EQ(r.kind, KIND_INVALID) << c.name;
    EXPECT_EQ(r.exponent, c.code) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TvmFailure, ::testing::ValuesIn(kFailures), CaseName());

TEST(TvmSolveIYR, NearlyOnePeriodCountsAsOne) {
    BcdReal a, b;
    ASSERT_EQ(solve_iyr(tvm("0.999995", "0", "-100", "-10", "120", "1"), false, a), ERR_NONE);
    ASSERT_EQ(solve_iyr(tvm("1", "0", "-100", "-10", "120", "1"), false, b), ERR_NONE);
    EXPECT_TRUE(same_bits(a, b) && near12(a, "10"));
}

TEST(TvmSolveIYR, PollsOncePerIterationAndStopsWhenAsked) {
    const TvmValues v = tvm("360", "0", "200000", "-1264.13604699", "0");
    PollCounter counter;
    BcdReal r;
    ASSERT_EQ(tvmSolveIYR(v, false, counter.interruption(), r), ERR_NONE);
    EXPECT_TRUE(counter.in_order);
    EXPECT_GE(counter.polls, 3);
    EXPECT_LE(counter.polls, 30);

    PollCounter stopper;
    stopper.stop_at = 2;
    r = num("6.5");
    EXPECT_EQ(tvmSolveIYR(v, false, stopper.interruption(), r), ERR_USER_ABORT);
    EXPECT_EQ(stopper.polls, 2);

    // The closed form does not iterate: nothing to poll, nothing to stop.
    PollCounter idle;
    idle.stop_at = 1;
    ASSERT_EQ(tvmSolveIYR(tvm("10", "0", "-1", "0", "2", "1"), false, idle.interruption(), r), ERR_NONE);
    EXPECT_EQ(idle.polls, 0);
}

TEST(TvmSolveIYR, ReversedTimeAndStartingGuessGiveTheSameRate) {
    // A deposit paid out as a series (PV and PMT of opposite signs: reversed
    // time), from several starting guesses including a plausible one.
    const char* guesses[] = {"0", "5", "-50", "1E-20", "500"};
    for (const char* g : guesses) {
        BcdReal r;
        ASSERT_EQ(solve_iyr(tvm("60", g, "-10000", "200", "0"), false, r), ERR_NONE) << g;
        EXPECT_TRUE(near12(r, "7.4200957935")) << g;
        ASSERT_EQ(solve_iyr(tvm("60", g, "10000", "-200", "0"), false, r), ERR_NONE) << g;
        EXPECT_TRUE(near12(r, "7.4200957935")) << g;
    }
}

}  // namespace
