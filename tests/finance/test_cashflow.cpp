// Cash-flow engines: worked examples, the scan's outcomes and every error.
// Expected values are the exact results rounded to 12 digits.
#include "finance/cashflow.h"

#include "flows_test_values.h"

namespace {

const BcdReal ONE_PER_YEAR = num("1");

TEST(CashFlowList, GroupsReadAsStoredAndBadCountsAreRefused) {
    const TestList list{{"-100", "1"}, {"25", "3"}, {"7", "0"}, {"5", "2.5"}, {"5", "-1"}};
    BcdReal amount, count;
    EXPECT_EQ(cfGroup(list.view(), 1, amount, count), ERR_NONE);
    EXPECT_BCD_EQ(num("25"), amount);
    EXPECT_BCD_EQ(num("3"), count);
    EXPECT_EQ(cfGroup(list.view(), 2, amount, count), ERR_NONE);  // a zero count is a skipped group
    EXPECT_EQ(cfGroup(list.view(), 3, amount, count), ERR_INVALID_INPUT);
    EXPECT_EQ(cfGroup(list.view(), 4, amount, count), ERR_INVALID_INPUT);

    BcdReal total, counts;
    EXPECT_EQ(cfTotals(list.view(), total, counts), ERR_INVALID_INPUT);
    EXPECT_TRUE(carries(total, ERR_INVALID_INPUT));
    const CashFlowList first_three{list.slots.data(), 3};
    EXPECT_EQ(cfTotals(first_three, total, counts), ERR_NONE);
    EXPECT_BCD_EQ(num("-25"), total);
    EXPECT_BCD_EQ(num("4"), counts);
    const CashFlowList empty{list.slots.data(), 0};
    EXPECT_EQ(cfTotals(empty, total, counts), ERR_NONE);
    EXPECT_BCD_EQ(BCD_ZERO, counts);
}

struct NetCase {
    TestList list;
    const char* inv_pct;
    const char* per_year;
    const char* net_pv;
    const char* net_us;
    const char* net_fv;
};

TEST(CashFlowNetValues, WorkedExamples) {
    const NetCase cases[] = {
        // the rate that makes the list worth nothing: a single flow is
        // discounted by the factor 1/1.1, whose rounding leaves a residue
        // of one unit of the 15th digit of the flows
        {{{"-100", "1"}, {"110", "1"}}, "10", "1", "-1E-13", "-1.1E-13", "-1.1E-13"},
        // at 0 % Net US is NPV / N
        {{{"-1000", "1"}, {"300", "4"}, {"500", "1"}}, "0", "1", "700", "140", "700"},
        {{{"-10000", "1"}, {"2000", "3"}, {"3000", "2"}, {"4000", "1"}},
         "8",
         "1",
         "1921.71163152",
         "415.695793793",
         "3049.51484416"},
        {{{"-50000", "1"}, {"1000", "24"}, {"1500", "36"}, {"20000", "1"}},
         "6",
         "12",
         "31060.583563",
         "592.044656066",
         "42105.5532416"},
    };
    for (const NetCase& c : cases) {
        CfNetValues out;
        EXPECT_LE(cfNetValues(c.list.view(), num(c.inv_pct), num(c.per_year), out), ERR_INEXACT);
        EXPECT_BCD_EQ(num(c.net_pv), out.net_pv) << c.net_pv;
        EXPECT_BCD_EQ(num(c.net_us), out.net_us) << c.net_us;
        EXPECT_BCD_EQ(num(c.net_fv), out.net_fv) << c.net_fv;
    }
}

TEST(CashFlowNetValues, Failures) {
    const TestList list{{"-100", "1"}, {"60", "2"}};
    const TestList no_counts{{"-100", "0"}, {"60", "0"}};
    const TestList one_flow{{"-100", "1"}};
    CfNetValues out;
    EXPECT_EQ(cfNetValues(list.view(), num("-100"), ONE_PER_YEAR, out), ERR_INVALID_IPCT);
    EXPECT_TRUE(carries(out.net_pv, ERR_INVALID_IPCT) && carries(out.net_fv, ERR_INVALID_IPCT));
    EXPECT_EQ(cfNetValues(list.view(), num("-1200"), num("12"), out), ERR_INVALID_IPCT);
    EXPECT_EQ(cfNetValues(list.view(), num("5"), num("0"), out), ERR_INVALID_INPUT);
    EXPECT_EQ(cfNetValues(list.view(), num("5"), num("1.5"), out), ERR_INVALID_INPUT);
    EXPECT_EQ(cfNetValues(no_counts.view(), num("5"), ONE_PER_YEAR, out), ERR_INSUFFICIENT_DATA);
    EXPECT_TRUE(carries(out.net_us, ERR_INSUFFICIENT_DATA));
    // no period to spread over: only Net US fails
    EXPECT_EQ(cfNetValues(one_flow.view(), num("0"), ONE_PER_YEAR, out), ERR_DIV_ZERO);
    EXPECT_BCD_EQ(num("-100"), out.net_pv);
    EXPECT_TRUE(carries(out.net_us, ERR_DIV_ZERO));
    EXPECT_BCD_EQ(num("-100"), out.net_fv);
    // a future value beyond the range is reported, not stored as infinity
    const TestList long_list{{"1E400", "1"}, {"1", "5000"}};
    EXPECT_EQ(cfNetValues(long_list.view(), num("100"), ONE_PER_YEAR, out), ERR_INF_RESULT);
    EXPECT_TRUE(carries(out.net_fv, ERR_INF_RESULT));
}

TEST(CashFlowPresentValue, SlopeIsTheDerivativeAlsoAtZero) {
    // -100, then 10 five times, then 50 twice: dNPV/di = -sum t CF (1+i)^-(t+1)
    const TestList list{{"-100", "1"}, {"10", "5"}, {"50", "2"}};
    CfPresentValue pv;
    ASSERT_EQ(cfPresentValue(list.view(), BCD_ZERO, pv), ERR_NONE);
    EXPECT_LT(units_off(pv.slope, "-800"), 0.01);
    EXPECT_LT(units_off(pv.npv, "50"), 0.01);
    EXPECT_LT(units_off(pv.periods, "7"), 0.01);
    ASSERT_EQ(cfPresentValue(list.view(), num("0.05"), pv), ERR_NONE);
    EXPECT_LT(units_off(pv.slope, "-569.778113238613"), 0.5);
    EXPECT_EQ(cfPresentValue(list.view(), BCD_MINUS_ONE, pv), ERR_INVALID_IPCT);
}

struct PaybackCase {
    TestList list;
    const char* rate_pct;
    ErrorCode status;
    const char* periods;
};

TEST(CashFlowPayback, WorkedExamplesAndFailures) {
    const PaybackCase cases[] = {
        {{{"-100", "1"}, {"50", "1"}, {"80", "1"}}, "0", ERR_NONE, "1.625"},
        // crossing inside a group of 10 flows: -1000 + 150 k = 0 at k = 6 2/3
        {{{"-1000", "1"}, {"150", "10"}}, "0", ERR_NONE, "6.66666666667"},
        // reaching zero exactly at the group's last flow
        {{{"-300", "1"}, {"100", "3"}}, "0", ERR_NONE, "3"},
        {{{"-1000", "1"}, {"300", "2"}, {"-200", "1"}, {"0", "2"}, {"-100", "1"}, {"600", "3"}},
         "10",
         ERR_NONE,
         "8.38611353"},
        {{{"-1000", "1"}, {"400", "1"}, {"0", "3"}, {"-300", "1"}, {"900", "2"}}, "10", ERR_NONE, "6.68121411111"},
        {{{"100", "1"}, {"-230", "1"}, {"140", "1"}}, "0", ERR_NONE, "0.434782608696"},
        // a large flow covering a small debt: its share (CF - A)/CF cancels
        // (0.0042061403338, 1.6 units high); -A_before (1 + i)/CF does not
        // (0.004206140333784128)
        {{{"-180.434449721", "1"}, {"43578.3830416", "2"}}, "1.58636273494", ERR_NONE, "0.00420614033378"},
        {{{"-100", "1"}, {"50", "1"}}, "0", ERR_NO_PAYBACK, nullptr},
        {{{"100", "1"}, {"50", "4"}}, "0", ERR_NO_PAYBACK, nullptr},
        {{{"-100", "1"}, {"110", "1"}}, "20", ERR_NO_PAYBACK, nullptr},
        {{{"-100", "0"}, {"110", "0"}}, "0", ERR_INSUFFICIENT_DATA, nullptr},
        {{{"-100", "1"}, {"110", "1"}}, "-100", ERR_INVALID_IPCT, nullptr},
    };
    for (const PaybackCase& c : cases) {
        BcdReal periods;
        const ErrorCode status = cfPayback(c.list.view(), num(c.rate_pct), ONE_PER_YEAR, periods);
        if (c.periods) {
            EXPECT_LE(status, ERR_INEXACT);
            EXPECT_BCD_EQ(num(c.periods), periods) << c.periods;
        } else {
            EXPECT_EQ(int{status}, int{c.status});
            EXPECT_TRUE(carries(periods, c.status));
        }
    }
}

struct ScanCase {
    TestList list;
    ErrorCode status;
    CfIrrOutcome outcome;
    int max_index;
};

TEST(CashFlowIrrScan, CumulativeSumsDecideTheSearch) {
    const ScanCase cases[] = {
        {{{"-100", "1"}, {"110", "1"}}, ERR_NONE, CF_IRR_UNIQUE, 0},
        // leading zero totals are skipped; the first non-zero one orients the pass
        {{{"0", "1"}, {"-100", "1"}, {"60", "2"}}, ERR_NONE, CF_IRR_UNIQUE, 1},
        {{{"-1000", "1"}, {"100", "10"}}, ERR_NONE, CF_IRR_ZERO_RATE, 0},
        {{{"-100", "1"}, {"230", "1"}, {"-132", "1"}}, ERR_MANY_SOLUTIONS, CF_IRR_UNIQUE, 0},
        // the forward sums never turn, the backward ones do once
        {{{"100", "1"}, {"100", "2"}, {"-101", "1"}}, ERR_NONE, CF_IRR_UNPROVEN, 2},
        {{{"100", "1"}, {"50", "3"}}, ERR_NO_SOLUTION, CF_IRR_UNIQUE, 0},
        {{{"100", "0"}}, ERR_INSUFFICIENT_DATA, CF_IRR_UNIQUE, 0},
    };
    for (const ScanCase& c : cases) {
        CfIrrScan scan{CF_IRR_UNIQUE, 0};
        EXPECT_EQ(int{cfIrrScan(c.list.view(), scan)}, int{c.status});
        if (c.status == ERR_NONE) {
            EXPECT_EQ(scan.outcome, c.outcome);
            EXPECT_EQ(scan.max_index, c.max_index);
        }
    }
    const CashFlowList empty{nullptr, 0};
    CfIrrScan scan;
    EXPECT_EQ(cfIrrScan(empty, scan), ERR_INSUFFICIENT_DATA);
}

TEST(CashFlowIrrStart, TwoLumpsGiveTheExactRateOfTwoFlows) {
    const TestList list{{"-100", "1"}, {"110", "1"}};
    BcdReal r0, shift;
    ASSERT_EQ(cfIrrStart(list.view(), 0, r0, shift), ERR_NONE);
    EXPECT_BCD_EQ(num("0.1"), r0);
    EXPECT_BCD_EQ(num("1"), shift);
    // a lump that sums to zero gives no start
    const TestList zero_lump{{"0", "1"}, {"-100", "1"}, {"110", "1"}};
    ASSERT_EQ(cfIrrStart(zero_lump.view(), 1, r0, shift), ERR_NONE);
    EXPECT_BCD_EQ(BCD_ZERO, r0);
}

struct IrrCase {
    TestList list;
    const char* per_year;
    ErrorCode status;
    const char* irr_pct;  // within one unit of the 12th digit
};

TEST(CashFlowIrr, WorkedExamplesAndFailures) {
    const IrrCase cases[] = {
        {{{"-100", "1"}, {"110", "1"}}, "1", ERR_NONE, "10"},
        {{{"-100", "1"}, {"50", "1"}, {"80", "1"}}, "1", ERR_NONE, "17.8708781050"},
        {{{"-10000", "1"}, {"2000", "3"}, {"3000", "2"}, {"4000", "1"}}, "1", ERR_NONE, "13.3530769603"},
        {{{"-50000", "1"}, {"1000", "24"}, {"1500", "36"}, {"20000", "1"}}, "12", ERR_NONE, "22.9573846366"},
        {{{"-1000", "1"}, {"400", "1"}, {"0", "3"}, {"-300", "1"}, {"900", "2"}}, "1", ERR_NONE, "13.1414592282"},
        // totals summing to zero: rate 0 without iterating
        {{{"-1000", "1"}, {"100", "10"}}, "1", ERR_NONE, "0"},
        // two rates (10 % and 20 %): searched from 0, which finds 10 %
        {{{"-100", "1"}, {"230", "1"}, {"-132", "1"}}, "1", ERR_NONE, "10"},
        // a loss whose amounts change sign once: its rate (-2.05696966501 %)
        // is the only one, but the sums do not prove it, so it is refused
        {{{"-1000", "1"}, {"100", "9"}}, "1", ERR_IRR_NOT_UNIQUE, nullptr},
        {{{"100", "1"}, {"-50", "1"}, {"-40", "1"}}, "1", ERR_IRR_NOT_UNIQUE, nullptr},
        // a negative rate with several sign changes and sums that turn twice
        {{{"-100", "1"}, {"190", "1"}, {"-90.1", "1"}}, "1", ERR_IRR_NOT_UNIQUE, nullptr},
        {{{"100", "1"}, {"50", "3"}}, "1", ERR_NO_SOLUTION, nullptr},
        {{{"100", "0"}, {"50", "0"}}, "1", ERR_INSUFFICIENT_DATA, nullptr},
        {{{"-100", "1"}, {"110", "1"}}, "0", ERR_INVALID_INPUT, nullptr},
    };
    for (const IrrCase& c : cases) {
        BcdReal irr;
        StopAt stop{200, {}};
        const ErrorCode status = cfSolveIRR(c.list.view(), num(c.per_year), stop.interruption(), irr);
        if (c.irr_pct) {
            EXPECT_LE(status, ERR_INEXACT);
            EXPECT_LE(units_off(irr, c.irr_pct), 1.0) << show(irr) << " for " << c.irr_pct;
        } else {
            EXPECT_EQ(int{status}, int{c.status});
            EXPECT_TRUE(carries(irr, c.status));
        }
    }
}

// Lists on which a plainer arithmetic misses the last digits: the present
// value of long groups through v^n (v = 1/(1+i) rounded) is 1.7 units off;
// the IRR without its last Newton step is 871 units off, and with the step
// formed as (1+r)(1 - 1/g) - 1 it is 2.1 units off; the IRR whose slope
// takes the compounding annuity's series for the discounting one near a
// zero rate never settles and ends in "User Abort". Expected values from
// mpmath at 50 digits.
TEST(CashFlowDigits, LongGroupsAndTheLastNewtonStep) {
    const TestList long_groups{{"-87954.4459120", "1"}, {"-19321.1453303", "29"}, {"1451.34137488", "33"},
                               {"32668.3673363", "5"},  {"29611.1083047", "12"},  {"-3494.25881395", "1"}};
    CfNetValues net;
    EXPECT_LE(cfNetValues(long_groups.view(), num("-5.45662214316"), num("12"), net), ERR_INEXACT);
    EXPECT_LE(units_off(net.net_pv, "82193.0981885667"), 1.0) << show(net.net_pv);

    const struct {
        TestList list;
        const char* per_year;
        const char* irr_pct;
    } cases[] = {
        {{{"-56254.9455542", "1"},
          {"-20027.7360206", "12"},
          {"-6698.77293443", "12"},
          {"5219.13631845", "12"},
          {"29424.3696070", "11"}},
         "1",
         "0.0762613400172137"},
        {{{"-1197.71008650", "1"},
          {"-9667.20388941", "2"},
          {"41933.1446466", "1"},
          {"-16523.8830950", "12"},
          {"35409.0041859", "1"},
          {"23408.7979254", "2"},
          {"27416.8220349", "3"},
          {"11106.7102792", "3"}},
         "2",
         "2.46379883435482"},
        // the two lumps balance at a rate of -100 %; started there, the
        // present value would have no rate to work at ("Invalid I%")
        {{{"-2441.87033194", "1"}, {"22128.9331824", "5"}, {"10780.2910343", "5"}, {"-21200.9320155", "3"}},
         "1",
         "-12.8304782496435"},
    };
    for (const auto& c : cases) {
        BcdReal irr;
        StopAt stop{200, {}};
        EXPECT_LE(cfSolveIRR(c.list.view(), num(c.per_year), stop.interruption(), irr), ERR_INEXACT);
        EXPECT_LE(units_off(irr, c.irr_pct), 1.0) << show(irr) << " for " << c.irr_pct;
    }
}

TEST(CashFlowIrr, PollsOncePerIterationAndStopsWhenTold) {
    const TestList list{{"-100", "1"}, {"50", "1"}, {"80", "1"}};
    BcdReal irr;
    int iterations = 0;
    StopAt never{1000, {}};
    ASSERT_EQ(cfSolveIRR(list.view(), ONE_PER_YEAR, never.interruption(), irr, &iterations), ERR_NONE);
    EXPECT_EQ(static_cast<int>(never.seen.size()), iterations);
    for (int k = 0; k < iterations; ++k) EXPECT_EQ(never.seen[static_cast<std::size_t>(k)], k + 1);
    StopAt at_two{2, {}};
    EXPECT_EQ(cfSolveIRR(list.view(), ONE_PER_YEAR, at_two.interruption(), irr), ERR_USER_ABORT);
    EXPECT_TRUE(carries(irr, ERR_USER_ABORT));
    // no rate at all although the sums turn twice: only the 200th poll ends it
    const TestList no_rate{{"100", "1"}, {"-230", "1"}, {"140", "1"}};
    StopAt at_200{200, {}};
    EXPECT_EQ(cfSolveIRR(no_rate.view(), ONE_PER_YEAR, at_200.interruption(), irr), ERR_USER_ABORT);
    EXPECT_EQ(at_200.seen.back(), 200);
}

struct ModifiedCase {
    TestList list;
    const char* safe_pct;
    const char* inv_pct;
    const char* mirr;  // or the code in mirr_status
    ErrorCode mirr_status;
    const char* fmrr;
    ErrorCode fmrr_status;
};

TEST(CashFlowModifiedRates, WorkedExamplesAndFailures) {
    const ModifiedCase cases[] = {
        {{{"-1000", "1"}, {"300", "2"}, {"-200", "1"}, {"0", "2"}, {"-100", "1"}, {"600", "3"}},
         "5",
         "10",
         "11.0879419975",
         ERR_NONE,
         "11.5860434923",
         ERR_NONE},
        // zero amounts between a negative flow and the positive ones before it
        {{{"-1000", "1"}, {"400", "1"}, {"0", "3"}, {"-300", "1"}, {"900", "2"}},
         "5",
         "10",
         "11.2118044470",
         ERR_NONE,
         "11.6397488323",
         ERR_NONE},
        // one investment at the start: both rates agree
        {{{"-10000", "1"}, {"2000", "3"}, {"3000", "2"}, {"4000", "1"}},
         "5",
         "8",
         "11.2107725293",
         ERR_NONE,
         "11.2107725293",
         ERR_NONE},
        // no negative flow: nothing to divide by, nothing to net
        {{{"100", "1"}, {"50", "3"}}, "5", "10", nullptr, ERR_DIV_ZERO, nullptr, ERR_NO_SOLUTION},
        // a single period is too short for FMRR
        {{{"-100", "1"}, {"110", "1"}}, "5", "10", "10", ERR_NONE, nullptr, ERR_INSUFFICIENT_DATA},
        {{{"-100", "1"}, {"110", "2"}}, "-100", "10", nullptr, ERR_INVALID_IPCT, nullptr, ERR_INVALID_IPCT},
        {{{"-100", "1"}, {"110", "2"}}, "5", "-150", nullptr, ERR_INVALID_IPCT, nullptr, ERR_INVALID_IPCT},
    };
    for (const ModifiedCase& c : cases) {
        CfModifiedRates out;
        cfMirrFmrr(c.list.view(), num(c.safe_pct), num(c.inv_pct), ONE_PER_YEAR, out);
        if (c.mirr) EXPECT_BCD_EQ(num(c.mirr), out.mirr_pct) << c.mirr;
        else EXPECT_TRUE(carries(out.mirr_pct, c.mirr_status)) << show(out.mirr_pct);
        if (c.fmrr) EXPECT_BCD_EQ(num(c.fmrr), out.fmrr_pct) << c.fmrr;
        else EXPECT_TRUE(carries(out.fmrr_pct, c.fmrr_status)) << show(out.fmrr_pct);
    }
}

}  // namespace
