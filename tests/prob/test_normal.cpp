// The normal kernels: both methods of the tail at their switches (values
// from mpmath), special arguments, a shifted and scaled distribution, and
// the quantile's ends.
#include <gtest/gtest.h>

#include "prob/normal.h"
#include "prob_test_util.h"

namespace {

// Tail of the standard normal, location 0 and scale 1, so z goes in unchanged; status is written
// only when the caller passes a pointer.
BcdReal upper(const char* z, ErrorCode* status = nullptr) {
    BcdReal r;
    const ErrorCode s = normal_upper_tail(BCD_ZERO, BCD_ONE, num(z), r);
    if (status) *status = s;
    return r;
}

TEST(NormalUpperTail, BothMethodsAtTheirSwitches) {
    const char* cases[][2] = {
        {"2.3199999", "0.0101704413735"},  // series, 0.5 - S
        {"2.32", "0.0101704386687"},  // continued fraction
        {"-3.4999999", "0.999767370834"},  // series, 0.5 + S
        {"-3.5", "0.999767370921"},  // continued fraction, complemented
        {"9", "1.12858840595E-19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_TRUE(shows(upper(c[0]), c[1]));
    }
}

TEST(NormalUpperTail, SpecialArguments) {
    ErrorCode status;
    EXPECT_TRUE(shows(upper("0", &status), "0.5"));
    EXPECT_TRUE(shows(upper("-inf"), "1"));
    EXPECT_TRUE(shows(upper("inf"), "0"));
    EXPECT_TRUE(shows(upper("nan", &status), "nan"));
    // This is the status of the nan call: an invalid argument passes through without an error,
    // whereas the zero scale below is rejected.
    EXPECT_EQ(ERR_NONE, status);
    BcdReal r;
    EXPECT_EQ(ERR_INVALID_INPUT, normal_upper_tail(BCD_ZERO, BCD_ZERO, num("1"), r));
    EXPECT_EQ(KIND_INVALID, r.kind);
}

// The second parameter differs between the two functions. The tail takes a standard deviation: (3
// - 1) / 2 = 1, whose tail is 0.1587. The quantile takes a variance: 1 + sqrt(4) * 1.95996 =
// 4.91993.
TEST(Normal, ShiftedAndScaled) {
    BcdReal r;
    normal_upper_tail(num("1"), num("2"), num("3"), r);
    EXPECT_TRUE(shows(r, "0.158655253931"));
    normal_quantile(num("1"), num("4"), num("0.975"), r);
    EXPECT_TRUE(shows(r, "4.91992796908"));
}

TEST(NormalQuantile, EndsAreInfinitiesWithTheLargestDigits) {
    BcdReal r;
    EXPECT_EQ(ERR_NONE, normal_quantile(BCD_ZERO, BCD_ONE, BCD_ZERO, r));
    // The expected infinity has the digits of BCD_MAX_REAL, so only its kind is replaced.
    BcdReal expected = BCD_MAX_REAL;
    expected.kind = KIND_MINUS_INF;
    EXPECT_BCD_EQ(expected, r);
    EXPECT_EQ(ERR_NONE, normal_quantile(BCD_ZERO, BCD_ONE, BCD_ONE, r));
    expected.kind = KIND_PLUS_INF;
    EXPECT_BCD_EQ(expected, r);
    EXPECT_EQ(ERR_NONE, normal_quantile(BCD_ZERO, BCD_ONE, BCD_INVALID, r));
    EXPECT_EQ(KIND_INVALID, r.kind);
    // Even a tiny step below 0 is refused rather than treated as the end at 0.
    EXPECT_EQ(ERR_INVALID_INPUT, normal_quantile(BCD_ZERO, BCD_ONE, num("-1E-20"), r));
    EXPECT_EQ(ERR_INVALID_INPUT, normal_quantile(BCD_ZERO, BCD_ONE, BCD_PLUS_INF, r));
}

}  // namespace
