// I_x(a, b) in each of its regions (values from mpmath), its symmetry and
// the complement that never reaches 1, its argument checks, and the
// inverse.
#include <gtest/gtest.h>

#include <string>

#include "prob/incomplete_beta.h"
#include "prob_test_util.h"

namespace {

BcdReal beta_of(const char* a, const char* b, const char* x, ErrorCode* status = nullptr) {
    BcdReal r;
    const ErrorCode s = beta_incomplete(num(a), num(b), num(x), r);
    if (status) *status = s;
    return r;
}

TEST(IncompleteBeta, EachRegion) {
    const struct {
        const char* name;
        const char* a;
        const char* b;
        const char* x;
        const char* shows;
    } cases[] = {
        {"power series", "5", "1.5", "0.3", "0.00569459570850"},
        {"continued fraction in x", "5", "10", "0.2", "0.129839625830"},
        {"continued fraction in x/(1-x)", "2", "3", "0.4", "0.5248"},
        {"mirrored power series", "2", "3", "0.9", "0.9963"},
        {"mirrored continued fraction", "20", "30", "0.6", "0.997831590080"},
        {"symmetric", "0.5", "0.5", "0.5", "0.5"},
        {"x = 0", "2", "3", "0", "0"},
        {"x = 1", "2", "3", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shows(beta_of(c.a, c.b, c.x), c.shows));
    }
}

// Large shapes (expected values from mpmath), to the few units of the 12th
// digit that the continued fraction's working rounding costs there.
TEST(IncompleteBeta, LargeShapes) {
    const char* cases[][4] = {
        // Partial denominators 1 + d that would cancel to 1E-9.
        {"5E8", "0.5", "0.999999998", "0.157299206947"},
        // ln Gamma values near 1.2E7 cancelled by hand; 366 steps.
        {"500001", "500000", "0.5", "0.499601057819"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_LE(units_apart(shown(beta_of(c[0], c[1], c[2])), num(c[3])), 3.0);
    }
    BcdReal r;
    EXPECT_EQ(ERR_OUT_OF_BOUNDS, beta_incomplete(num("6E6"), num("6E6"), num("0.5"), r));
    EXPECT_EQ(KIND_INVALID, r.kind);
}

TEST(IncompleteBeta, MirroredResultStaysBelowOne) {
    // I_0.5(1, 1000) = 1 - 2^-1000: the complement is kept at 1E-12.
    EXPECT_TRUE(shows(beta_of("1", "1000", "0.5"), "0.999999999999"));
}

TEST(IncompleteBeta, SymmetryOfTheTwoTails) {
    const char* points[][3] = {{"2", "3", "0.4"}, {"0.5", "7", "0.03"}, {"40", "12", "0.81"}, {"3", "0.5", "0.96"}};
    for (const auto& pt : points) {
        SCOPED_TRACE(std::string(pt[0]) + " " + pt[1] + " " + pt[2]);
        BcdReal y, sum;
        bcd_sub(BCD_ONE, num(pt[2]), y);
        BcdReal mirrored;
        beta_incomplete(num(pt[1]), num(pt[0]), y, mirrored);
        bcd_add(beta_of(pt[0], pt[1], pt[2]), mirrored, sum);
        EXPECT_LE(units_apart(sum, BCD_ONE), 1.0) << show(sum);
    }
}

TEST(IncompleteBeta, RejectedArguments) {
    const char* bad[][3] = {{"0", "1", "0.5"}, {"1", "-2", "0.5"},  {"1", "1", "-0.1"},
                            {"1", "1", "1.1"}, {"inf", "1", "0.5"}, {"1", "1", "nan"}};
    for (const auto& args : bad) {
        ErrorCode status;
        const BcdReal r = beta_of(args[0], args[1], args[2], &status);
        EXPECT_EQ(ERR_INVALID_INPUT, status) << args[0] << " " << args[1] << " " << args[2];
        EXPECT_EQ(KIND_INVALID, r.kind);
    }
}

TEST(BetaInverse, UndoesTheBetaFunction) {
    // The inverse meets a 12-digit I to within the tolerances (1E-12
    // relative, 1E-10 when a > 1 and b > 1 before the Newton refinement);
    // the power series leaves a few units in I near x = 0.95, where its
    // terms fall slowly, so x comes back within a few units.
    const char* points[][3] = {
        {"0.5", "0.5", "0.2"}, {"0.5", "0.5", "0.9"}, {"2", "3", "0.4"},     {"2", "3", "0.93"},  {"5", "0.5", "0.8"},
        {"0.5", "5", "0.01"},  {"10", "10", "0.55"},  {"50", "200", "0.17"}, {"3", "1", "0.999"},
    };
    for (const auto& pt : points) {
        SCOPED_TRACE(std::string(pt[0]) + " " + pt[1] + " " + pt[2]);
        const BcdReal p = beta_of(pt[0], pt[1], pt[2]);
        BcdReal x;
        EXPECT_EQ(ERR_NONE, beta_incomplete_inverse(num(pt[0]), num(pt[1]), p, x));
        EXPECT_LE(units_apart(x, num(pt[2])), 6.0) << show(x);
    }
}

TEST(BetaInverse, EndsAndRejectedArguments) {
    const struct {
        const char* p;
        const char* expected;
        ErrorCode status;
    } cases[] = {
        {"0", "0", ERR_NONE},   {"-0.5", "0", ERR_NONE},           {"1", "1", ERR_NONE},
        {"1.5", "1", ERR_NONE}, {"nan", "nan", ERR_INVALID_INPUT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        BcdReal x;
        EXPECT_EQ(c.status, beta_incomplete_inverse(num("2"), num("3"), num(c.p), x));
        EXPECT_TRUE(shows(x, c.expected));
    }
    BcdReal x;
    EXPECT_EQ(ERR_INVALID_INPUT, beta_incomplete_inverse(num("0"), num("3"), num("0.5"), x));
}

}  // namespace
