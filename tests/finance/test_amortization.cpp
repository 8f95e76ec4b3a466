// amortRange on the 30-year loan: the first year, a later year, a range
// past the end, Begin mode, no rounding, interruption and errors.
#include "finance/amortization.h"
#include "finance_test_util.h"

namespace {

// The tests share this loan and change only copies of it. Money paid out is negative, so the
// payment has the opposite sign to the 200000 borrowed. C/YR is not given and therefore equals
// P/YR, 12.
const TvmValues kLoan = tvm("360", "6.5", "200000", "-1264.14", "0");

// The first row shows how the three results tie together: 2235.50 + 12934.18 = 15169.68, which is
// 12 payments of 1264.14, and 200000 - 2235.50 leaves the balance 197764.50.
struct Range {
    const char* name;
    const char* start;
    const char* periods;
    bool begin;
    const char* balance;
    const char* principal;
    const char* interest;
};

// Expected values from the schedule computed in exact decimals with cent
// rounding, outside this code.
const Range kRanges[] = {
    {"first year", "1", "12", false, "197764.50", "-2235.50", "-12934.18"},
    {"second year", "13", "12", false, "195379.27", "-2385.23", "-12784.45"},
    {"payments 229 to 240", "229", "12", false, "111328.52", "-7660.93", "-7508.75"},
    {"past the last payment", "355", "12", false, "-7693.03", "-15131.69", "-245.21"},
    {"begin mode: no interest in the first payment", "1", "1", true, "198735.86", "-1264.14", "0"},
};

class AmortRanges : public ::testing::TestWithParam<Range> {};

// Results are compared bit for bit, not within a unit of the 12th digit, because a schedule
// rounded to cents has exact answers.
TEST_P(AmortRanges, MatchTheCentRoundedSchedule) {
    const Range& c = GetParam();
    PollCounter counter;  // never stops: only the user ends a schedule
    AmortResult r;
    ASSERT_EQ(amortRange(num(c.start), num(c.periods), kLoan, c.begin, 2, counter.interruption(), r), ERR_NONE);
    EXPECT_TRUE(same_bits(r.balance, num(c.balance))) << show(r.balance);
    EXPECT_TRUE(same_bits(r.principal, num(c.principal))) << show(r.principal);
    EXPECT_TRUE(same_bits(r.interest, num(c.interest))) << show(r.interest);
    // One poll per payment, the payments before the range included.
    EXPECT_TRUE(counter.in_order);
    // For payments 13 to 24 the last count is 13 + 12 - 1 = 24. The integer conversion works
    // because the table holds plain whole numbers.
    EXPECT_EQ(counter.last, std::atoi(c.start) + std::atoi(c.periods) - 1);
}

// CaseName turns every character that is not a letter or digit into an underscore, as test names
// require. Row names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Loan, AmortRanges, ::testing::ValuesIn(kRanges), CaseName());

// The second call starts at payment 13 yet receives only the original loan, so it has to work
// through payments 1 to 12 again to arrive at the same balance as the 24-payment run.
TEST(AmortRange, ConsecutiveRangesAddUp) {
    AmortResult year, first, second;
    ASSERT_EQ(amortRange(num("1"), num("24"), kLoan, false, 2, Interruption{}, year), ERR_NONE);
    ASSERT_EQ(amortRange(num("1"), num("12"), kLoan, false, 2, Interruption{}, first), ERR_NONE);
    ASSERT_EQ(amortRange(num("13"), num("12"), kLoan, false, 2, Interruption{}, second), ERR_NONE);
    BcdReal sum;
    bcd_add(first.interest, second.interest, sum);
    EXPECT_TRUE(same_bits(sum, year.interest));
    EXPECT_TRUE(same_bits(second.balance, year.balance));
}

TEST(AmortRange, WithoutRoundingKeepsEveryDigit) {
    // Unrounded, the first interest is exactly 200000 * 0.065 / 12.
    AmortResult r;
    // A rounding argument of -1 keeps full precision: 1264.14 - 1083.33333333 = 180.806666667 goes
    // to principal.
    ASSERT_EQ(amortRange(num("1"), num("1"), kLoan, false, -1, Interruption{}, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r.interest, num("-1083.33333333")));
    EXPECT_TRUE(same_bits(r.principal, num("-180.806666667")));
    EXPECT_TRUE(same_bits(r.balance, num("199819.193333")));
}

// The stop at 200 falls before the range starts at 229, so the abort must also work during the
// lead-up payments, and no poll may follow the one that said stop.
TEST(AmortRange, StopsOnlyWhenTheInterruptionSaysSo) {
    PollCounter counter;
    counter.stop_at = 200;
    AmortResult r;
    EXPECT_EQ(amortRange(num("229"), num("12"), kLoan, false, 2, counter.interruption(), r), ERR_USER_ABORT);
    EXPECT_EQ(counter.polls, 200);
    EXPECT_EQ(r.balance.kind, KIND_INVALID);
    EXPECT_EQ(r.interest.exponent, ERR_USER_ABORT);
}

TEST(AmortRange, RejectsBadInputs) {
    AmortResult r;
    const Interruption none{};
    EXPECT_EQ(amortRange(num("0"), num("12"), kLoan, false, 2, none, r), ERR_INVALID_N);
    EXPECT_EQ(amortRange(num("1.5"), num("12"), kLoan, false, 2, none, r), ERR_INVALID_N);
    EXPECT_EQ(amortRange(num("1"), num("2.5"), kLoan, false, 2, none, r), ERR_INVALID_N);
    EXPECT_EQ(amortRange(num("1"), num("1E12"), kLoan, false, 2, none, r), ERR_INVALID_N);
    EXPECT_EQ(r.principal.exponent, ERR_INVALID_N);
    TvmValues bad = kLoan;
    bad.pyr = num("0");
    EXPECT_EQ(amortRange(num("1"), num("12"), bad, false, 2, none, r), ERR_INVALID_PCYR);
    bad = kLoan;
    // With 12 payments a year this is only -8.33 % per period, but the yearly rate itself is
    // refused.
    bad.iyr = num("-100");
    EXPECT_EQ(amortRange(num("1"), num("12"), bad, false, 2, none, r), ERR_INVALID_IPCT);
}

}  // namespace
