// Predictions: each model's formula both ways, and the failures they
// report instead of a value.
#include <gtest/gtest.h>

#include "stats/reg_fit.h"
#include "stats/reg_predict.h"
#include "stats_test_util.h"

namespace {

// One prediction: the coefficients and the input are text for num(), and the input is X for
// predict_y but Y for predict_x. A failing row expects its error code twice, as the status and
// inside the output, as in ERR_DIV_ZERO with "nan:4".
struct Case {
    RegModel model;
    const char *a, *b, *c, *in;
    ErrorCode status;
    const char* expected;
};

RegCoefficients coefficients(const Case& c) { return RegCoefficients{num(c.a), num(c.b), num(c.c)}; }

// These two wrappers give both directions the same signature, so that run() can take either as a
// plain function pointer.
ErrorCode predict_y(const Case& c, BcdReal& out) { return regPredictY(c.model, coefficients(c), num(c.in), out); }
ErrorCode predict_x(const Case& c, BcdReal& out) {
    return regPredictX(c.model, coefficients(c), num(c.in), Interruption{}, out);
}

// Taking the array by reference lets the compiler deduce the row count. The rows have no names, so
// the trace prints the model, coefficients and input to identify a failing one. EXPECT rather than
// ASSERT lets the remaining rows run after a mismatch.
template <std::size_t N>
void run(const Case (&cases)[N], ErrorCode (*predict)(const Case&, BcdReal&)) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " (" << c.a << ", " << c.b << ", " << c.c << ") at "
                                        << c.in);
        BcdReal out;
        EXPECT_EQ(c.status, predict(c, out));
        EXPECT_EQ(c.expected, text12(out));
    }
}

// The rows pin which coefficient plays which part. Power is b * x^a, so a = 3, b = 2 at 2 gives
// 16, while base power is b * a^x, so a = 3, b = 1 at 4 gives 81. A coefficient that is "nan"
// without a code reports ERR_INVALID_INPUT, as does a model number outside the enumeration.
TEST(RegPredictY, Formulas) {
    const Case cases[] = {
        {REG_LINEAR, "2", "0", "0", "5", ERR_NONE, "10"},
        {REG_LOGARITHMIC, "2", "1", "0", "10", ERR_NONE, "5.60517018599"},
        {REG_EXPONENTIAL, "1", "2", "0", "1", ERR_NONE, "5.43656365692"},
        {REG_POWER, "3", "2", "0", "2", ERR_NONE, "16"},
        {REG_BASE_POWER, "3", "1", "0", "4", ERR_NONE, "81"},
        {REG_INVERSE, "6", "1", "0", "2", ERR_NONE, "4"},
        {REG_QUADRATIC, "1", "0", "1", "3", ERR_NONE, "10"},
        {REG_QUADRATIC, "2", "-3", "0.5", "-1.5", ERR_NONE, "9.5"},
        // c belongs to the quadratic model only
        {REG_LINEAR, "2", "1", "nan:24", "5", ERR_NONE, "11"},
        {REG_LOGARITHMIC, "2", "1", "0", "0", ERR_LN_ZERO, "nan:9"},
        {REG_LOGARITHMIC, "2", "1", "0", "-1", ERR_LN_NEG, "nan:10"},
        {REG_INVERSE, "6", "1", "0", "0", ERR_DIV_ZERO, "nan:4"},
        {REG_POWER, "0.5", "1", "0", "-8", ERR_NEG_POW_FRAC, "nan:17"},
        {REG_EXPONENTIAL, "1000", "1", "0", "1000", ERR_INF_RESULT, "nan:31"},
        {REG_LINEAR, "9E499", "9E499", "0", "9", ERR_INF_RESULT, "nan:31"},
        // a coefficient that failed to fit reports its own error
        {REG_LINEAR, "nan:32", "1", "0", "1", ERR_INSUFFICIENT_DATA, "nan:32"},
        {REG_QUADRATIC, "1", "1", "nan:24", "1", ERR_INVALID_INPUT, "nan:24"},
        {REG_LINEAR, "1", "nan", "0", "1", ERR_INVALID_INPUT, "nan:24"},
        {static_cast<RegModel>(7), "1", "1", "1", "1", ERR_INVALID_INPUT, "nan:24"},
    };
    run(cases, predict_y);
}

// Each row solves the model for X: the power row takes (16 / 2)^(1/3) = 2 and the inverse row 6 /
// (4 - 1) = 2. With slope 0 a line reports 0/0 when Y equals b and division by zero otherwise.
// Base 1 fails because ln 1 = 0 is the divisor, whereas power with a = 0 reports an infinite
// result, not a division by zero.
TEST(RegPredictX, InverseFormulas) {
    const Case cases[] = {
        {REG_LINEAR, "2", "0", "0", "10", ERR_NONE, "5"},
        {REG_LOGARITHMIC, "1", "0", "0", "2", ERR_NONE, "7.38905609893"},
        {REG_EXPONENTIAL, "0.5", "3", "0", "6", ERR_NONE, "1.38629436112"},
        {REG_POWER, "3", "2", "0", "16", ERR_NONE, "2"},
        {REG_BASE_POWER, "3", "1", "0", "81", ERR_NONE, "4"},
        {REG_INVERSE, "6", "1", "0", "4", ERR_NONE, "2"},
        {REG_LINEAR, "0", "1", "0", "2", ERR_DIV_ZERO, "nan:4"},
        {REG_LINEAR, "0", "1", "0", "1", ERR_ZERO_DIV_ZERO, "nan:5"},
        {REG_EXPONENTIAL, "0.5", "3", "0", "-6", ERR_LN_NEG, "nan:10"},
        {REG_BASE_POWER, "1", "1", "0", "5", ERR_DIV_ZERO, "nan:4"},
        {REG_INVERSE, "6", "1", "0", "1", ERR_DIV_ZERO, "nan:4"},
        {REG_LOGARITHMIC, "0.001", "0", "0", "10", ERR_INF_RESULT, "nan:31"},
        {REG_POWER, "0", "2", "0", "16", ERR_INF_RESULT, "nan:31"},
        {REG_LINEAR, "nan:32", "nan:32", "0", "1", ERR_INSUFFICIENT_DATA, "nan:32"},
    };
    run(cases, predict_x);
}

// Asks for a stop whenever it is polled; both arguments are ignored.
bool always_stop(void*, int) { return true; }

// The quadratic model's X is a root found by the solver from 0 and 0.
TEST(RegPredictX, QuadraticThroughTheSolver) {
    const Case cases[] = {
        {REG_QUADRATIC, "1", "0", "1", "10", ERR_NONE, "3"},
        {REG_QUADRATIC, "1", "0", "1", "1", ERR_NONE, "0"},  // the guess is the root
        {REG_QUADRATIC, "0", "2", "1", "7", ERR_NONE, "3"},  // a line
        {REG_QUADRATIC, "2", "-3", "-5", "0", ERR_NONE, "-1"},  // roots -1 and 2.5; |f| falls toward 0: left
        {REG_QUADRATIC, "1", "0", "1", "0.5", ERR_EXTREMUM_FOUND, "nan:41"},  // below the vertex
        {REG_QUADRATIC, "0", "0", "4", "5", ERR_CONSTANT_FUNCTION, "nan:42"},
    };
    run(cases, predict_x);
    BcdReal x;
    // The first row above solves this same equation to 3 with an empty Interruption, so the abort
    // here can only come from the callback.
    EXPECT_EQ(ERR_USER_ABORT, regPredictX(REG_QUADRATIC, RegCoefficients{num("1"), num("0"), num("1")}, num("10"),
                                          Interruption{always_stop, nullptr}, x));
}

// The stored, rounded coefficients of a fit predict back the data.
TEST(RegPredictX, FromAFit) {
    RegLineFit fit;
    // ASSERT, because the coefficients read below mean nothing if the fit failed. The points lie
    // on y = 2x, so Y = 10 must lead back to X = 5.
    ASSERT_EQ(ERR_NONE, regFitLine(Pool({{"1", "2"}, {"2", "4"}, {"3", "6"}}).data(), REG_LINEAR, fit));
    BcdReal x;
    EXPECT_EQ(ERR_NONE, regPredictX(REG_LINEAR, RegCoefficients{fit.a.value, fit.b.value, BCD_ZERO}, num("10"),
                                    Interruption{}, x));
    EXPECT_EQ("5", text12(x));
}

}  // namespace
