// Gamma and ln Gamma on both sides of every switch of method (expected
// values from mpmath), and the polynomial evaluation they are built on.
#include <gtest/gtest.h>

#include <array>

#include "prob/gamma.h"
#include "prob/poly_eval.h"
#include "prob_test_util.h"

namespace {

TEST(PolyEval, HornerFromTheHighestPower) {
    const std::array c = {num("2"), num("3"), num("4")};
    BcdReal r;
    poly_eval(num("10"), c, r);
    EXPECT_BCD_EQ(num("234"), r);
    poly_eval_monic(num("10"), c, r);  // x^3 + 2x^2 + 3x + 4
    EXPECT_BCD_EQ(num("1234"), r);
    poly_eval(num("-0.5"), std::span(c).first(1), r);  // a constant
    EXPECT_BCD_EQ(num("2"), r);
}

struct Case {
    const char* x;
    const char* shows;  // correctly rounded, from mpmath
    double units;  // what the method may miss it by
};

TEST(Gamma, EachRegion) {
    const Case cases[] = {
        {"1", "1", 0},
        {"2", "1", 0},
        {"13", "479001600", 0},  // 12! by the recurrence
        {"0.02", "49.4422101632", 0},  // 1/Gamma(1 + x) series
        {"0.03125", "31.4528351771", 0},  // its last argument
        {"0.5", "1.77245385091", 0},
        {"2.5", "1.32934038818", 0},  // rational function on [2, 3)
        {"7.3", "1271.42363366", 0},
        // Stirling: 15-digit exponents of about x ln x cost units of the
        // 12th digit as x grows.
        {"100", "9.33262154439E155", 1.5},  // the long correction
        {"100.5", "9.32096310408E156", 1.5},
        {"1776.4", "5.99565083322E4999", 25},  // the short correction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal r;
        EXPECT_EQ(ERR_NONE, gamma_function(num(c.x), r));
        if (c.units == 0) EXPECT_TRUE(shows(r, c.shows));
        else EXPECT_LE(units_apart(r, num(c.shows)), c.units) << show(r);
    }
}

TEST(Gamma, HalfSquaredIsPi) {
    BcdReal g, square;
    gamma_function(num("0.5"), g);
    bcd_mul(g, g, square);
    EXPECT_TRUE(shows(square, "3.14159265359"));
}

TEST(Gamma, LimitsAndRejectedArguments) {
    BcdReal r;
    EXPECT_EQ(ERR_NONE, gamma_function(num("1800"), r));
    EXPECT_TRUE(same_bits(BCD_PLUS_INF, r)) << show(r);
    EXPECT_EQ(ERR_NONE, gamma_function(num("1776.468370065"), r));
    EXPECT_TRUE(bcd_is_finite(r));
    EXPECT_EQ(ERR_NONE, gamma_function(num("1776.46837006501"), r));
    EXPECT_EQ(KIND_PLUS_INF, r.kind);
    EXPECT_EQ(ERR_NONE, log_gamma(num("2E994"), r));
    EXPECT_EQ(KIND_PLUS_INF, r.kind);
    for (const char* bad : {"0", "-1", "-inf"}) {
        EXPECT_EQ(ERR_INVALID_INPUT, gamma_function(num(bad), r)) << bad;
        EXPECT_EQ(KIND_INVALID, r.kind);
        EXPECT_EQ(ERR_INVALID_INPUT, log_gamma(num(bad), r)) << bad;
    }
    EXPECT_EQ(ERR_NONE, gamma_function(BCD_INVALID, r));
    EXPECT_EQ(KIND_INVALID, r.kind);
}

TEST(LogGamma, EachRegionAndTheSwitchAt13) {
    const Case cases[] = {
        {"1", "0", 0},
        {"2", "0", 0},
        {"0.02", "3.90080451610", 0},
        {"2.5", "0.284682870473", 0},
        {"12.9999999", "19.9872142431", 0},  // rational function below 13
        {"13", "19.9872144957", 0},  // Stirling from 13
        {"13.0000001", "19.9872147483", 0},
        {"1E5", "1051287.70897", 0},
        {"1E11", "2432843602280", 0},  // beyond 1E10 without the correction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal r;
        EXPECT_EQ(ERR_NONE, log_gamma(num(c.x), r));
        if (c.units == 0) EXPECT_TRUE(shows(r, c.shows));
        else EXPECT_LE(units_apart(shown(r), num(c.shows)), c.units) << show(r);
    }
}

}  // namespace
