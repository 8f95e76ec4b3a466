// Bond engines: the coupon schedule, the worked price, round trips between
// price and yield in every convention, durations, and every error.
#include "finance/bond.h"

#include "flows_test_values.h"

namespace {

// The number is read as ordinary decimal text and then only relabelled as a date. In month-first
// order 1.152008 is 15 January 2008: month before the point, then two digits of day and four of
// year.
BcdReal date(const char* text) {
    BcdReal d = num(text);
    d.kind = KIND_DATE;
    return d;
}

// Coupon and call value are given per 100 of face value, the coupon as a yearly percentage even
// when it is paid twice a year.
BondTerms terms(const char* settlement, const char* maturity, const char* cpn, const char* call, bool semi,
                bool cal_360, bool day_first = false) {
    return BondTerms{date(settlement), date(maturity), num(cpn), num(call), semi, cal_360, day_first};
}

const Interruption NO_STOP{};

// Codes below 2 still come with a usable result, so they are folded into 0 and match ERR_NONE in
// the failure table. Plain ints keep the comparison and its message readable.
int failure_of(ErrorCode status) { return status >= 2 ? int{status} : 0; }

struct PeriodCase {
    const char* settlement;
    const char* maturity;
    bool semi, cal_360, day_first;
    int m, e, a;
};

// The whole periods are those after the next coupon date, so the period containing settlement is
// not among them. From 15 March 2010 to 31 August 2012 the current period runs from 28 February to
// 31 August, 184 days with 15 accrued, and 4 half-years follow. A settlement on a coupon date has
// 0 accrued days, except at maturity, where the last period counts as fully accrued.
TEST(BondPeriod, CouponScheduleAndDayCounts) {
    const PeriodCase cases[] = {
        // settlement on a coupon date
        {"1.152008", "7.152012", true, true, false, 8, 180, 0},
        // maturity at a month's end: the February coupons are month ends too
        {"3.152010", "8.312012", true, false, false, 4, 184, 15},
        {"3.152012", "8.312014", true, true, false, 4, 180, 15},  // 29 February counts as the 30th
        {"3.152010", "8.312012", true, true, false, 4, 180, 15},  // 28 February counts as the 30th
        {"3.152012", "8.302014", true, false, false, 4, 183, 15},  // 30th, limited to 29 in February
        {"5.202008", "11.102015", false, false, false, 7, 366, 192},
        {"20.052008", "10.112015", false, false, true, 7, 366, 192},  // the same in day-first order
        {"3.012012", "7.152012", true, false, false, 0, 182, 46},  // in the last period
        {"7.152012", "7.152012", true, false, false, 0, 182, 182},  // settlement at maturity
        {"8.302010", "8.312012", true, true, false, 4, 180, 180},  // 30/360 puts it at the period's end
    };
    for (const PeriodCase& c : cases) {
        BondPeriod p;
        // Stopping here on an error keeps the checks below from reading a period that was not
        // filled in.
        ASSERT_EQ(bondPeriod(date(c.settlement), date(c.maturity), c.semi, c.day_first, c.cal_360, p), ERR_NONE)
            << c.settlement;
        EXPECT_EQ(p.whole_periods, c.m) << c.settlement << " " << c.maturity;
        EXPECT_EQ(p.period_days, c.e) << c.settlement << " " << c.maturity;
        EXPECT_EQ(p.accrued_days, c.a) << c.settlement << " " << c.maturity;
    }
    BondPeriod p;
    // Settlement one day after maturity is refused, while settlement on the maturity date passes
    // in the table above. The next two calls use dates that do not exist, 30 February and month
    // 13.
    EXPECT_EQ(bondPeriod(date("7.162012"), date("7.152012"), true, false, false, p), ERR_INVALID_INPUT);
    EXPECT_EQ(bondPeriod(date("2.302012"), date("7.152012"), true, false, false, p), ERR_INVALID_INPUT);
    EXPECT_EQ(bondPeriod(date("1.152008"), date("13.152012"), true, false, false, p), ERR_INVALID_INPUT);
}

// Settlement is on a coupon date, so nothing is accrued and the price is a plain annuity: nine
// payments of 3 and a redemption of 100, all discounted at 4 % per half-year.
TEST(BondPrice, NineHalfYearCouponsAtFourPercent) {
    const BondTerms bond = terms("1.152008", "7.152012", "6", "100", true, true);
    BcdReal price, accrued, yield;
    EXPECT_LE(bondPrice(bond, num("8"), price), ERR_INEXACT);
    EXPECT_BCD_EQ(num("92.5646683895"), price);
    EXPECT_EQ(bondAccrued(bond, accrued), ERR_NONE);
    EXPECT_BCD_EQ(BCD_ZERO, accrued);
    // the rounded price belongs to 7.99999999999176 %
    EXPECT_LE(bondYield(bond, price, BCD_ZERO, NO_STOP, yield), ERR_INEXACT);
    // One unit here is 1E-11. The exact yield lies 0.176 units above the expected text, so half a
    // unit still accepts it unrounded.
    EXPECT_LE(units_off(yield, "7.99999999999"), 0.5) << show(yield);
}

// Price, accrued interest and durations belong to yield_pct; its_yield belongs to given_price,
// which need not be the price in the same row.
struct BondCase {
    BondTerms bond;
    const char* yield_pct;
    const char* price;  // at yield_pct
    const char* accrued;
    const char* modified;  // durations at yield_pct
    const char* macaulay;
    const char* given_price;
    const char* its_yield;  // yield of given_price
};

// Where the rounded price is fed back, the yield need not return exactly: 95.6096014481 gives
// 8.00000000002, not 8. The durations differ by one period's growth. Without a coupon the Macaulay
// duration is the 4.5 years to maturity, and the modified one is 4.5 / 1.035 = 4.34782608696.
TEST(BondPriceAndYield, AgreeWithTheExactValuesInEveryConvention) {
    const BondCase cases[] = {
        {terms("3.152010", "8.312012", "6", "100", true, false), "8", "95.6096014481", "0.244565217391",
         "2.22498395039", "2.31398330841", "95.6096014481", "8.00000000002"},
        {terms("3.152012", "8.302014", "6", "100", true, false), "8", "95.6099397864", "0.245901639344",
         "2.22476978021", "2.31376057142", "95.6099397864", "7.99999999998"},
        {terms("5.202008", "11.102015", "5.25", "100", false, false), "6.5", "92.7380996250", "2.75409836066",
         "5.77514789889", "6.15053251232", "98.75", "5.45227080826"},
        // last period: simple interest, the yield in closed form
        {terms("3.012012", "7.152012", "6", "100", true, false), "5", "100.352869353", "0.758241758242",
         "0.369545800341", "0.378784445350", "100.5", "4.60383730246"},
        // no coupon: the yield in closed form over m + DSC/E periods
        {terms("1.152008", "7.152012", "0", "100", true, true), "7", "73.3730972190", "0", "4.34782608696", "4.5", "80",
         "5.02072969138"},
        // 30/360 puts settlement at the end of the period: the level-payment solve
        {terms("8.302010", "8.312012", "6", "100", true, true), "8", "96.3701047757", "3", "1.78340786344",
         "1.85474417797", "98", "7.09017034764"},
        // a call value other than 100, annual, 30/360
        {terms("3.012008", "7.152018", "7.5", "105", false, true), "9", "92.1208661933", "4.70833333333",
         "6.53008404084", "7.11779160451", "97.25", "8.21782845064"},
        // at 0 % both durations are the cash-weighted mean time
        {terms("3.012008", "7.152012", "6", "100", true, false), "0", "126.241758242", "0.758241758242",
         "3.94842952323", "3.94842952323", "126.241758242", "0"},
    };
    for (const BondCase& c : cases) {
        BcdReal price, accrued, yield;
        BondDurations d;
        // ERR_INEXACT is accepted because these results are rounded; any higher code is a failure.
        EXPECT_LE(bondPrice(c.bond, num(c.yield_pct), price), ERR_INEXACT);
        EXPECT_LE(units_off(price, c.price), 1.0) << show(price) << " for " << c.price;
        EXPECT_LE(bondAccrued(c.bond, accrued), ERR_INEXACT);
        // For the bond without a coupon the expected text is 0, and then units_off accepts nothing
        // but an exact zero.
        EXPECT_LE(units_off(accrued, c.accrued), 1.0) << show(accrued) << " for " << c.accrued;
        EXPECT_LE(bondDurations(c.bond, num(c.yield_pct), d), ERR_INEXACT);
        EXPECT_LE(units_off(d.modified, c.modified), 1.0) << show(d.modified) << " for " << c.modified;
        EXPECT_LE(units_off(d.macaulay, c.macaulay), 1.0) << show(d.macaulay) << " for " << c.macaulay;
        const ErrorCode status = bondYield(c.bond, num(c.given_price), num(c.yield_pct), NO_STOP, yield);
        EXPECT_LE(status, ERR_INEXACT) << c.given_price;
        // A distance in units of the 12th digit has no meaning around 0, so the yield only has to
        // be 0 or smaller than 1E-9 in size.
        if (bcd_is_zero(num(c.its_yield))) EXPECT_TRUE(bcd_is_zero(yield) || yield.exponent <= -10) << show(yield);
        else EXPECT_LE(units_off(yield, c.its_yield), 1.0) << show(yield) << " for " << c.its_yield;
    }
}

// A limit of 1000 lets the solver finish by itself, and the recorded polls can then be compared
// with the iteration count it reports. More than one iteration shows that this bond really is
// solved step by step.
TEST(BondYield, PollsTheInterruptionOncePerStep) {
    const BondTerms bond = terms("3.152010", "8.312012", "6", "100", true, false);
    BcdReal yield;
    int iterations = 0;
    StopAt never{1000, {}};
    ASSERT_LE(bondYield(bond, num("95"), BCD_ZERO, never.interruption(), yield, &iterations), ERR_INEXACT);
    EXPECT_GT(iterations, 1);
    EXPECT_EQ(static_cast<int>(never.seen.size()), iterations);
    StopAt at_one{1, {}};
    EXPECT_EQ(bondYield(bond, num("95"), BCD_ZERO, at_one.interruption(), yield), ERR_USER_ABORT);
    EXPECT_TRUE(carries(yield, ERR_USER_ABORT));
    // the level-payment case polls too
    const BondTerms on_boundary = terms("8.302010", "8.312012", "6", "100", true, true);
    StopAt again{1, {}};
    EXPECT_EQ(bondYield(on_boundary, num("98"), BCD_ZERO, again.interruption(), yield), ERR_USER_ABORT);
}

// Each row drives two independent calls on the same bond: yield_pct goes to the price engine and
// price to the yield engine, each with its own expected code.
struct BondFailure {
    BondTerms bond;
    const char* yield_pct;
    const char* price;
    ErrorCode price_status;
    ErrorCode yield_status;
};

// A yearly yield of -100 % is refused even with two coupons a year, where it means -50 % per
// period. Some bonds have a price but no yield: with no coupon and no redemption, a price of 95
// fits no rate, while a price of 0 fits them all, so the codes differ.
TEST(BondFailures, ReportTheirCodes) {
    const BondFailure cases[] = {
        {terms("2.302012", "7.152012", "6", "100", true, false), "8", "95", ERR_INVALID_INPUT, ERR_INVALID_INPUT},
        {terms("7.162012", "7.152012", "6", "100", true, false), "8", "95", ERR_INVALID_INPUT, ERR_INVALID_INPUT},
        {terms("1.152008", "7.152012", "-1", "100", true, false), "8", "95", ERR_INVALID_INPUT, ERR_INVALID_INPUT},
        {terms("1.152008", "7.152012", "6", "100", true, false), "-100", "-1", ERR_INVALID_IPCT, ERR_INVALID_INPUT},
        {terms("1.152008", "7.152012", "6", "100", false, false), "-150", "95", ERR_INVALID_IPCT, ERR_NONE},
        // zero dirty price in the last period
        {terms("1.152012", "7.152012", "6", "100", true, false), "8", "0", ERR_NONE, ERR_MANY_OR_NO_SOLUTIONS},
        // settlement at maturity: no time left to earn a yield
        {terms("7.152012", "7.152012", "6", "100", true, false), "8", "100", ERR_NONE, ERR_NO_SOLUTION},
        // the price and the redemption on the same side
        {terms("3.152010", "8.312012", "6", "-200", true, false), "8", "95", ERR_NONE, ERR_MANY_OR_NO_SOLUTIONS},
        // no coupon and nothing redeemed
        {terms("3.152010", "8.312012", "0", "0", true, false), "8", "95", ERR_NONE, ERR_NO_SOLUTION},
        {terms("3.152010", "8.312012", "0", "0", true, false), "8", "0", ERR_NONE, ERR_MANY_OR_NO_SOLUTIONS},
    };
    for (const BondFailure& c : cases) {
        BcdReal price, yield;
        EXPECT_EQ(failure_of(bondPrice(c.bond, num(c.yield_pct), price)), int{c.price_status}) << c.yield_pct;
        EXPECT_EQ(failure_of(bondYield(c.bond, num(c.price), BCD_ZERO, NO_STOP, yield)), int{c.yield_status})
            << c.price;
        // Only a failed yield holds a code; after success the value is an ordinary number and must
        // not be tested for one.
        if (c.yield_status != ERR_NONE) {
            EXPECT_TRUE(carries(yield, c.yield_status));
        }
    }
    BcdReal accrued;
    EXPECT_EQ(bondAccrued(terms("2.302012", "7.152012", "6", "100", true, false), accrued), ERR_INVALID_INPUT);
    EXPECT_TRUE(carries(accrued, ERR_INVALID_INPUT));
    // A single bad yield has to mark both durations, so that neither can be read as a result.
    BondDurations d;
    EXPECT_EQ(bondDurations(terms("1.152008", "7.152012", "6", "100", true, false), num("-100"), d), ERR_INVALID_IPCT);
    EXPECT_TRUE(carries(d.modified, ERR_INVALID_IPCT) && carries(d.macaulay, ERR_INVALID_IPCT));
}

}  // namespace
