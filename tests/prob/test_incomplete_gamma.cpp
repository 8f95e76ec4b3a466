// P(a, x) and Q(a, x): values from mpmath, agreement of the series and the
// continued fraction where they meet, underflow, the inverse, and the
// Interruption.
#include <gtest/gtest.h>

#include <string>

#include "prob/incomplete_gamma.h"
#include "prob_test_util.h"

namespace {

const Interruption kNoInterruption{};

BcdReal p_of(const char* a, const char* x, ErrorCode* status = nullptr) {
    BcdReal r;
    const ErrorCode s = gamma_p(num(a), num(x), kNoInterruption, r);
    if (status) *status = s;
    return r;
}
BcdReal q_of(const char* a, const char* x, ErrorCode* status = nullptr) {
    BcdReal r;
    const ErrorCode s = gamma_q(num(a), num(x), kNoInterruption, r);
    if (status) *status = s;
    return r;
}

TEST(IncompleteGamma, Values) {
    struct Case {
        bool upper;  // Q rather than P
        const char* a;
        const char* x;
        const char* shows;  // correctly rounded, from mpmath
        double units;  // what the method may miss it by
    };
    const Case cases[] = {
        {false, "3", "3", "0.576809918873", 0},
        {false, "0.5", "1", "0.842700792950", 0},
        // The continued fraction stops at a relative change of 1E-12.
        {true, "0.5", "1", "0.157299207050", 1},
        // e^L with L = a ln x - x - ln Gamma(a) near -407: its 15 digits
        // leave a few units in the 12th.
        {false, "200", "10", "6.05791735192E-180", 4},
        {false, "3", "0", "0", 0},
        {true, "3", "-1", "1", 0},
        {false, "-1", "2", "0", 0},
        {true, "-1", "2", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upper ? "Q " : "P ") + c.a + " " + c.x);
        const BcdReal r = c.upper ? q_of(c.a, c.x) : p_of(c.a, c.x);
        if (c.units == 0) EXPECT_TRUE(shows(r, c.shows));
        else EXPECT_LE(units_apart(r, num(c.shows)), c.units) << show(r);
    }
}

// At x = max(1, a) P comes from its series and Q from the continued
// fraction; on either side one of them is the other's complement.
TEST(IncompleteGamma, SeriesAndContinuedFractionMeet) {
    const char* points[][2] = {{"0.5", "0.999999"}, {"0.5", "1"},     {"0.5", "1.000001"}, {"5", "4.99999"},
                               {"5", "5"},          {"5", "5.00001"}, {"60", "60"},        {"2", "1"}};
    for (const auto& pt : points) {
        SCOPED_TRACE(std::string(pt[0]) + " " + pt[1]);
        BcdReal sum;
        bcd_add_wp(p_of(pt[0], pt[1]), q_of(pt[0], pt[1]), sum);
        EXPECT_LE(units_apart(sum, BCD_ONE), 3.0) << show(sum);
    }
}

TEST(IncompleteGamma, UnderflowIsZeroWithStatusOne) {
    ErrorCode status;
    EXPECT_TRUE(shows(p_of("1E5", "1", &status), "0"));
    EXPECT_EQ(ERR_INEXACT, status);
    EXPECT_TRUE(shows(q_of("1", "2E5", &status), "0"));
    EXPECT_EQ(ERR_INEXACT, status);
    EXPECT_TRUE(shows(p_of("1", "2E5", &status), "1"));
    EXPECT_EQ(ERR_NONE, status);
}

TEST(IncompleteGamma, RejectsNonFiniteArguments) {
    BcdReal r;
    EXPECT_EQ(ERR_INVALID_INPUT, gamma_p(BCD_PLUS_INF, num("1"), kNoInterruption, r));
    EXPECT_EQ(ERR_INVALID_INPUT, gamma_q(num("1"), BCD_INVALID, kNoInterruption, r));
    EXPECT_EQ(KIND_INVALID, r.kind);
}

TEST(GammaInverse, UndoesPToItsTolerance) {
    const char* points[][2] = {{"0.5", "0.3"}, {"3", "2.5"}, {"3", "9"}, {"10", "4"}, {"100", "110"}};
    for (const auto& pt : points) {
        SCOPED_TRACE(std::string(pt[0]) + " " + pt[1]);
        const BcdReal p = p_of(pt[0], pt[1]);
        BcdReal x;
        const ErrorCode status = gamma_p_inverse(num(pt[0]), p, kNoInterruption, x);
        EXPECT_EQ(bcd_less(num("0.5"), p) ? ERR_INEXACT : ERR_NONE, status);
        EXPECT_LE(units_apart(x, num(pt[1])), 10.0) << show(x);
    }
}

// Below p = 0.5 the inverse solves on P itself: 1 - p keeps no digit of a p
// below 1E-15, and only absolute ones of a p below 1E-3.
TEST(GammaInverse, SmallProbabilitiesKeepTheirDigits) {
    const char* points[][3] = {{"3", "1E-12", "1.81720314626374E-4"}, {"0.5", "1E-20", "7.85398163397448E-41"}};
    for (const auto& pt : points) {
        SCOPED_TRACE(pt[1]);
        BcdReal x;
        EXPECT_EQ(ERR_NONE, gamma_p_inverse(num(pt[0]), num(pt[1]), kNoInterruption, x));
        EXPECT_LE(units_apart(x, num(pt[2])), 10.0) << show(x);
    }
}

TEST(GammaInverse, ProbabilitiesZeroAndOneAreInvalid) {
    for (const char* p : {"0", "1", "1.5"}) {
        BcdReal x;
        EXPECT_EQ(ERR_INVALID_INPUT, gamma_p_inverse(num("2"), num(p), kNoInterruption, x)) << p;
        EXPECT_EQ(KIND_INVALID, x.kind);
    }
}

// Counts every pass of the whole call from 1 and stops at the one named.
struct StopAt {
    int at;
    int last = 0;
    bool counted_in_order = true;
    static bool check(void* self, int count) {
        auto* s = static_cast<StopAt*>(self);
        s->counted_in_order = s->counted_in_order && count == s->last + 1;
        s->last = count;
        return count == s->at;
    }
};

TEST(GammaInterruption, OneRunningCountAndAnAbort) {
    StopAt never{1 << 30};
    const Interruption counting{&StopAt::check, &never};
    BcdReal r;
    EXPECT_EQ(ERR_INEXACT, gamma_p_inverse(num("10"), num("0.9"), counting, r));
    EXPECT_TRUE(never.counted_in_order);
    EXPECT_GT(never.last, 10);  // Newton and Q's continued fraction together

    StopAt early{7};
    const Interruption stop{&StopAt::check, &early};
    EXPECT_EQ(ERR_USER_ABORT, gamma_p_inverse(num("10"), num("0.9"), stop, r));
    EXPECT_EQ(KIND_INVALID, r.kind);
    EXPECT_EQ(7, early.last);  // not asked again once it said stop
    StopAt first{1};
    const Interruption stop_first{&StopAt::check, &first};
    EXPECT_EQ(ERR_USER_ABORT, gamma_q(num("10"), num("20"), stop_first, r));
    EXPECT_EQ(ERR_USER_ABORT, gamma_p(num("10"), num("5"), stop_first, r));
}

}  // namespace
