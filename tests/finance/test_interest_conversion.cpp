// Interest conversion: nominal and effective rates both ways, and the
// compounding periods found by the root solver.
#include "finance/interest_conversion.h"
#include "finance_test_util.h"

namespace {

TEST(IConv, EffectiveFromNominal) {
    BcdReal eff;
    ASSERT_EQ(iconvEffective(num("12"), num("12"), eff), ERR_NONE);
    EXPECT_TRUE(same_bits(eff, num("12.6825030132")));
    ASSERT_EQ(iconvEffective(num("12"), BCD_ZERO, eff), ERR_NONE);  // continuous
    EXPECT_TRUE(same_bits(eff, num("12.7496851579")));
    ASSERT_EQ(iconvEffective(num("-10"), num("4"), eff), ERR_NONE);
    EXPECT_TRUE(near12(eff, "-9.6312109375"));
}

TEST(IConv, NominalFromEffective) {
    BcdReal nom;
    ASSERT_EQ(iconvNominal(num("12.6825030132"), num("12"), nom), ERR_NONE);
    EXPECT_TRUE(near12(nom, "12"));
    ASSERT_EQ(iconvNominal(num("12.7496851579"), BCD_ZERO, nom), ERR_NONE);
    EXPECT_TRUE(near12(nom, "12"));
    ASSERT_EQ(iconvNominal(num("-9.6312109375"), num("4"), nom), ERR_NONE);
    EXPECT_TRUE(near12(nom, "-10"));
}

TEST(IConv, PeriodsByTheSolver) {
    PollCounter counter;
    BcdReal c;
    ASSERT_EQ(iconvPeriods(num("12"), num("12.6825030132"), counter.interruption(), c), ERR_NONE);
    EXPECT_TRUE(near12(c, "12", 5)) << show(c);  // the 12-digit Eff limits the precision
    EXPECT_TRUE(counter.in_order);
    EXPECT_GT(counter.polls, 0);
    // One period: the guess itself is the answer.
    ASSERT_EQ(iconvPeriods(num("8"), num("8"), Interruption{}, c), ERR_NONE);
    EXPECT_TRUE(same_bits(c, BCD_ONE));
    // Negative rates have solutions too (between n and e^n - 1).
    ASSERT_EQ(iconvPeriods(num("-10"), num("-9.6312109375"), Interruption{}, c), ERR_NONE);
    EXPECT_TRUE(near12(c, "4", 5)) << show(c);
    // A root far out, where f changes by about its own rounding over one
    // unit of the 12th digit: the last bisection step grows |f| by noise,
    // which the solver reads as a pole. The root is 1891.294541321...
    ASSERT_EQ(iconvPeriods(num("100"), num("171.756354663"), Interruption{}, c), ERR_NONE);
    EXPECT_TRUE(near12(c, "1891.29454132", 3)) << show(c);
}

TEST(IConv, Failures) {
    BcdReal r;
    EXPECT_EQ(iconvEffective(num("12"), num("2.5"), r), ERR_INVALID_PCYR);
    EXPECT_EQ(iconvNominal(num("12"), num("-12"), r), ERR_INVALID_PCYR);
    EXPECT_EQ(r.exponent, ERR_INVALID_PCYR);
    const Interruption none{};
    EXPECT_EQ(iconvPeriods(num("12"), num("11"), none, r), ERR_NO_SOLUTION);  // below n
    EXPECT_EQ(iconvPeriods(num("12"), num("12.75"), none, r), ERR_NO_SOLUTION);  // above e^n - 1
    EXPECT_EQ(iconvPeriods(num("12"), num("-5"), none, r), ERR_NO_SOLUTION);  // signs differ
    EXPECT_EQ(iconvPeriods(num("-10"), num("-9"), none, r), ERR_NO_SOLUTION);
    EXPECT_EQ(iconvPeriods(num("-100"), num("-50"), none, r), ERR_NO_SOLUTION);
    PollCounter stopper;
    stopper.stop_at = 1;
    EXPECT_EQ(iconvPeriods(num("12"), num("12.6825030132"), stopper.interruption(), r), ERR_USER_ABORT);
}

}  // namespace
