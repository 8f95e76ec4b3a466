// The Probability list of the Math key through its keys: each row's function
// of the shown value and of the operands it takes from X and Y, the errors
// a row shows, the ends of the quantiles' ranges, and choosing a row. The
// expected values are mpmath's (ncdf, betainc, gammainc) rounded to the 12
// digits shown; the distributions' own accuracy is the probability
// library's tests.
#include "scenario.h"

namespace {

#define ALL_DIGITS "Mode 1 chs input ON "
#define PROBABILITY "Math down down input "
#define LTND PROBABILITY
#define LTND_INVERSE PROBABILITY "down "
#define STUDENT PROBABILITY "down down "
#define STUDENT_INVERSE PROBABILITY "down down down "
#define CHI2 PROBABILITY "down down down down "
#define CHI2_INVERSE PROBABILITY "up up up up "
#define F_DIST PROBABILITY "up up up "
#define F_INVERSE PROBABILITY "up up "
#define BINOMIAL PROBABILITY "up "

const ScenarioCase NORMAL[] = {
    {"LTND of 0", MODE_CHAIN, "0 " LTND, "LTND (Lower Tail Norm. Dist.)", "0.50"},
    {"LTND of -2.5 (continued fraction)", MODE_CHAIN, ALL_DIGITS "2.5 chs " LTND, nullptr, "6.20966532578E-3"},
    {"LTND of 4 (continued fraction)", MODE_CHAIN, ALL_DIGITS "4 " LTND, nullptr, "9.99968328758E-1"},
    {"LTND of -2 (series)", MODE_CHAIN, ALL_DIGITS "2 chs " LTND, nullptr, "2.27501319482E-2"},
    {"LTND of 3 (series)", MODE_CHAIN, ALL_DIGITS "3 " LTND, nullptr, "9.98650101968E-1"},
    {"LTND' of 0.5", MODE_CHAIN, "0.5 " LTND_INVERSE, "LTND\xB4 (Inverse LTND)", "0.00"},
    {"LTND' of 0 is the negative overflow value", MODE_CHAIN, ALL_DIGITS "0 " LTND_INVERSE, nullptr,
     "-9.99999999999E499"},
    {"LTND' of 1 is the positive one", MODE_CHAIN, ALL_DIGITS "1 " LTND_INVERSE, nullptr, "9.99999999999E499"},
    {"and choosing it stores it", MODE_CHAIN, ALL_DIGITS "0 " LTND_INVERSE "= + 0 =", "", "-9.99999999999E499"},
    {"LTND' of 1.2", MODE_CHAIN, "1.2 " LTND_INVERSE, "LTND\xB4 (Inverse LTND): ER: Invalid Input", ""},
    {"LTND' of LTND", MODE_CHAIN, ALL_DIGITS "1.5 " LTND "= " LTND_INVERSE "=", "", "1.5"},
    {"LTND' of LTND of -3.25", MODE_CHAIN, ALL_DIGITS "3.25 chs " LTND "= " LTND_INVERSE "=", "", "-3.25"},
};

// Chain and algebraic: X is the last result, Y the one before; RPN: the
// stack, the keyed number being the argument.
const ScenarioCase OPERANDS[] = {
    {"Student: nu from X", MODE_CHAIN, ALL_DIGITS "5 = 2 " STUDENT, "Student", "9.49030260585E-1"},
    {"Student in RPN", MODE_RPN, ALL_DIGITS "5 enter 2 " STUDENT, "Student", "9.49030260585E-1"},
    {"Student of t = 0", MODE_CHAIN, "7 = 0 " STUDENT, "Student", "0.50"},
    {"Student with nu = 2.5", MODE_CHAIN, "2.5 = 1 " STUDENT, "Student: ER: Invalid Input", ""},
    {"Student' returns t", MODE_CHAIN, "5 = 0.949030260585 " STUDENT_INVERSE, "Student\xB4", "2.00"},
    {"Student' of 0", MODE_CHAIN, ALL_DIGITS "5 = 0 " STUDENT_INVERSE, nullptr, "-9.99999999999E499"},
    {"Chi2", MODE_CHAIN, ALL_DIGITS "3 = 2.5 " CHI2, "Chi\xB2", "5.24708916657E-1"},
    {"Chi2 of 0", MODE_CHAIN, "3 = 0 " CHI2, "Chi\xB2: ER: Invalid Input", ""},
    {"Chi2' returns x", MODE_RPN, "3 enter 0.524708916657 " CHI2_INVERSE, "Chi\xB2\xB4", "2.50"},
    {"Chi2' of 1", MODE_CHAIN, "3 = 1 " CHI2_INVERSE, "Chi\xB2\xB4: ER: Invalid Input", ""},
    {"F: numerator from Y, denominator from X", MODE_CHAIN, ALL_DIGITS "3 = 5 = 2 " F_DIST, "F-Distribution",
     "0.767376082"},
    {"F with the degrees the other way", MODE_CHAIN, ALL_DIGITS "5 = 3 = 2 " F_DIST, nullptr, "6.98452637305E-1"},
    {"F in RPN", MODE_RPN, ALL_DIGITS "3 enter 5 enter 2 " F_DIST, nullptr, "0.767376082"},
    {"F' returns x", MODE_CHAIN, "3 = 5 = 0.767376082 " F_INVERSE, "F\xB4-Distribution", "2.00"},
    {"F' of 1", MODE_CHAIN, ALL_DIGITS "3 = 5 = 1 " F_INVERSE, nullptr, "9.99999999999E499"},
    {"F' of 0", MODE_CHAIN, "3 = 5 = 0 " F_INVERSE, nullptr, "0.00"},
    {"Binomial with k = 0", MODE_CHAIN, ALL_DIGITS "10 = 0.5 = 0 " BINOMIAL, "Binomial", "0.0009765625"},
    {"Binomial in RPN", MODE_RPN, ALL_DIGITS "10 enter 0.5 enter 0 " BINOMIAL, nullptr, "0.0009765625"},
    {"Binomial with k = n", MODE_CHAIN, "10 = 0.3 = 10 " BINOMIAL, nullptr, "1.00"},
    {"Binomial", MODE_CHAIN, ALL_DIGITS "10 = 0.3 = 4 " BINOMIAL, nullptr, "0.8497316674"},
    {"Binomial with k > n", MODE_CHAIN, "10 = 0.3 = 11 " BINOMIAL, "Binomial: ER: Invalid Input", ""},
};

const ScenarioCase CHOOSING[] = {
    {"a chosen value feeds +", MODE_CHAIN, "0 " LTND "+ 1 =", "", "1.50"},
    {"in RPN the argument goes to last X", MODE_RPN, "5 enter 2 " STUDENT "= ans", nullptr, "2.00"},
    {"a failing row leaves the list unchosen", MODE_CHAIN, "1.2 " LTND_INVERSE "=", "", "1.2_"},
    {"Up from the first row wraps to Binomial", MODE_CHAIN, "10 = 0.3 = 4 " PROBABILITY "up", "Binomial", nullptr},
};

TEST(ProbabilityRows, Normal) { run_scenarios(NORMAL); }
TEST(ProbabilityRows, OperandsFromTheStack) { run_scenarios(OPERANDS); }
TEST(ProbabilityRows, Choosing) { run_scenarios(CHOOSING); }

TEST(ProbabilityRows, ChiSquareStopsForOnOnly) {
    {
        // A key typed ahead waits in the queue while the row is chosen.
        Scenario s;
        s.keys(ALL_DIGITS "3 = 2.5 " CHI2);
        s.host.queue.push_back(KEY_PLUS);
        s.keys("=");
        EXPECT_EQ(s.bottom(), "5.24708916657E-1");
    }
    {
        Scenario s;
        s.keys("3 = 2.5 " CHI2 "up");
        s.host.hold(KEY_ON);
        s.keys("down");
        EXPECT_EQ(s.top(), "Chi\xB2: ER: User Abort");
    }
}

}  // namespace
