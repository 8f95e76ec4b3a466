// Black-Scholes prices against mpmath (ncdf, 40 digits) and the estimates
// from a price series. Each normal tail is rounded to 12 digits before it is
// multiplied by S' or K', so a price carries an absolute error of up to about
// (S + K) 5E-13: several units of its 12th digit near the money, and a
// larger share of a small price that is the difference of two large terms.
#include <gtest/gtest.h>

#include "decimal/packed_real.h"
#include "finance/black_scholes.h"
#include "finance_test_util.h"

namespace {

// Rates, volatility and dividend yield are percentages, so 5 means 0.05. Time comes before rate
// here, the reverse of the engine's input order.
struct PriceCase {
    const char* name;
    const char *stock, *strike, *time, *rate, *volatility, *dividend;
    const char *call, *put;
};

// The initializer is positional and rate and time have the same type, so swapping them would
// compile and give wrong prices. This is the one place where the table's order is turned into the
// engine's.
BlackScholesInputs inputs(const PriceCase& c) {
    return {num(c.stock), num(c.strike), num(c.rate), num(c.time), num(c.volatility), num(c.dividend)};
}

// Later tests pick rows 0 and 7 by index, so new rows belong at the end. With no interest and no
// dividend, call - put = S - K, which is 0 in the row where both are 100.
const PriceCase PRICES[] = {
    {"at the money", "100", "100", "1", "5", "20", "0", "10.4505835722", "5.57352602226"},
    {"with a dividend yield", "100", "100", "0.5", "3", "25", "2", "7.20539706903", "6.71160765442"},
    {"in the money", "42", "40", "0.5", "10", "20", "0", "4.75942239287", "0.8085993729"},
    {"deep in the money", "200", "100", "1", "5", "20", "0", "104.877724234", "0.000666684395113"},
    {"far out of the money", "50", "100", "0.25", "5", "30", "1", "5.58001244592E-6", "48.8826295095"},
    {"no interest: call = put", "100", "100", "2", "0", "20", "0", "11.2462916018", "11.2462916018"},
    {"a negative rate", "100", "100", "1", "-1", "20", "0", "7.5130582436", "8.51807495202"},
    {"all six in play", "100", "110", "0.75", "4.5", "35", "1.5", "8.97916529705", "16.4473103853"},
};

// |actual - expected| <= (S + K) 1E-12.
::testing::AssertionResult close_to(const BcdReal& actual, const char* expected, const PriceCase& c) {
    BcdReal error, bound;
    bcd_sub_wp(actual, num(expected), error);
    bcd_abs(error);
    bcd_add_wp(num(c.stock), num(c.strike), bound);
    // Lowering the decimal exponent by 12 multiplies by 1E-12 without rounding: for S = K = 100
    // the bound becomes 200E-12 = 2E-10.
    bound.exponent -= 12;
    if (bcd_less_equal(error, bound)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is further than " << show(bound) << " from " << expected;
}

TEST(BlackScholes, PricesAgreeWithTheFormula) {
    for (const PriceCase& c : PRICES) {
        SCOPED_TRACE(c.name);
        BlackScholesPrices out{};
        // Asking whether the code is a failure, instead of comparing it with ERR_NONE, lets
        // through codes that only remark on the result.
        EXPECT_FALSE(error_is_failure(blackScholes(inputs(c), out)));
        EXPECT_TRUE(close_to(out.call, c.call, c));
        EXPECT_TRUE(close_to(out.put, c.put, c));
    }
}

// Volatility drops out of this difference, so the check does not depend on the tabulated prices
// and catches a call and a put that do not belong together.
TEST(BlackScholes, PutCallParity) {
    // Call - Put = S e^(-qT) - K e^(-rT) = 100 - 100 e^(-0.05) = 4.8770575499286.
    BlackScholesPrices out{};
    blackScholes(inputs(PRICES[0]), out);
    BcdReal difference;
    bcd_sub(out.call, out.put, difference);
    EXPECT_TRUE(close_to(difference, "4.8770575499286", PRICES[0]));
}

TEST(BlackScholes, PricesAreRoundedTo12Digits) {
    BlackScholesPrices out{};
    blackScholes(inputs(PRICES[7]), out);
    // The loop works on copies because bcd_round12 changes its argument in place. A price already
    // rounded must come through a second rounding with the same bits.
    for (BcdReal price : {out.call, out.put}) {
        BcdReal rounded = price;
        bcd_round12(ERR_NONE, rounded);
        EXPECT_TRUE(same_bits(price, rounded)) << show(price);
    }
}

// There is no dividend field, as the test passes zero for it in each row.
struct FailureCase {
    const char* name;
    const char *stock, *strike, *time, *rate, *volatility;
    ErrorCode expected;
};

// The codes follow from d1 = (ln(S/K) + (r - q + v^2/2) T) / (v sqrt(T)). Zero volatility makes
// the divisor 0; with S = K and r = 0 the numerator is 0 as well, hence 0/0. A negative time fails
// at the root, S = 0 at the logarithm, and K = 0 already at S/K.
TEST(BlackScholes, FailuresReportTheFailingStep) {
    const FailureCase cases[] = {
        {"no volatility", "100", "90", "1", "5", "0", ERR_DIV_ZERO},
        {"no volatility at the money", "100", "100", "1", "0", "0", ERR_ZERO_DIV_ZERO},
        {"no time", "100", "90", "0", "5", "20", ERR_DIV_ZERO},
        {"a negative time", "100", "90", "-1", "5", "20", ERR_SQRT_NEG},
        {"no stock price", "0", "100", "1", "5", "20", ERR_LN_ZERO},
        {"no strike price", "100", "0", "1", "5", "20", ERR_DIV_ZERO},
        {"a negative stock price", "-100", "100", "1", "5", "20", ERR_LN_NEG},
        {"an invalid value", "nan", "100", "1", "5", "20", ERR_INVALID_INPUT},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        BlackScholesPrices out{};
        const BlackScholesInputs in{num(c.stock), num(c.strike), num(c.rate), num(c.time), num(c.volatility), BCD_ZERO};
        EXPECT_EQ(blackScholes(in, out), c.expected);
        EXPECT_EQ(out.call.kind, KIND_INVALID);
        // A failed price carries its error code in the exponent field.
        EXPECT_EQ(out.call.exponent, c.expected);
        EXPECT_EQ(out.put.kind, KIND_INVALID);
    }
}

// A statistics pool holding the items (X, Y) given, from the high end down.
struct Series {
    // Each item takes two slots, so the pool has room for 50 items.
    PackedReal pool[100] = {};
    int count = 0;
    Series(std::initializer_list<std::pair<const char*, const char*>> items) {
        for (const auto& [x, y] : items) {
            // The slot functions take the index of the item, so count must still be the number of
            // items stored before this one and is raised only after both writes.
            pool[statFirstSlot(100, count)] = bcd_pack(num(x));
            pool[statSecondSlot(100, count)] = bcd_pack(num(y));
            ++count;
        }
    }
    StatData data() const { return statData(pool, 100, count); }
};

TEST(BlackScholesEstimates, VolatilityIsTheSampleDeviationOfTheReturns) {
    // Returns 0.1 and -0.1: sample deviation sqrt(0.02) = 0.14142135623731.
    BcdReal v;
    // The temporary Series lives until the end of the full expression, so its pool still exists
    // while the engine runs. The divisor is n - 1 = 1 for two returns; dividing by 2 would give 10
    // % instead of 14.14 %.
    EXPECT_FALSE(error_is_failure(blackScholesVolatility(Series{{"100", "0"}, {"110", "0"}, {"99", "0"}}.data(), v)));
    EXPECT_TRUE(same_bits(v, num("14.1421356237"))) << show(v);
    // Per period, whatever the second values: 10, 10.5, 10.29, 10.5 have
    // returns 0.05, -0.02, 0.0204081632653 (mpmath: 3.51390012659 %).
    EXPECT_FALSE(error_is_failure(
        blackScholesVolatility(Series{{"10", "1"}, {"10.5", "2"}, {"10.29", "3"}, {"10.5", "4"}}.data(), v)));
    EXPECT_TRUE(near12(v, "3.51390012659", 1));
}

// Each yield is formed first and then averaged: 2 %, 2 % and 3 % give 7/3 %. Dividing the sums,
// 9/350, would give 2.57 %.
TEST(BlackScholesEstimates, DividendIsTheMeanYield) {
    BcdReal d;
    EXPECT_FALSE(error_is_failure(blackScholesDividend(Series{{"100", "2"}, {"50", "1"}, {"200", "6"}}.data(), d)));
    EXPECT_TRUE(same_bits(d, num("2.33333333333"))) << show(d);
}

TEST(BlackScholesEstimates, Failures) {
    BcdReal out;
    // Two prices give a single return, which has no sample deviation. The dividend estimate
    // refuses two items as well, although a mean of two yields could be formed.
    const Series two{{"100", "1"}, {"110", "1"}};
    EXPECT_EQ(blackScholesVolatility(two.data(), out), ERR_INSUFFICIENT_DATA);
    EXPECT_EQ(out.kind, KIND_INVALID);
    EXPECT_EQ(blackScholesDividend(two.data(), out), ERR_INSUFFICIENT_DATA);
    // The zero stands in the middle so that it is the base of the next return, 0 to 110, and also
    // the divisor of its own yield.
    const Series zero_price{{"100", "1"}, {"0", "1"}, {"110", "1"}};
    EXPECT_EQ(blackScholesVolatility(zero_price.data(), out), ERR_DIV_ZERO);
    EXPECT_EQ(blackScholesDividend(zero_price.data(), out), ERR_DIV_ZERO);
    EXPECT_EQ(out.exponent, ERR_DIV_ZERO);
    // Three equal prices: returns 0 and 0, no spread.
    EXPECT_FALSE(error_is_failure(blackScholesVolatility(Series{{"5", "0"}, {"5", "0"}, {"5", "0"}}.data(), out)));
    // No spread is a valid answer of 0, not an error.
    EXPECT_TRUE(bcd_is_zero(out));
}

}  // namespace
