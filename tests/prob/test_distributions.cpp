// The nine functions of the Probability list: worked examples (expected
// values from mpmath), their short paths, the ends of the quantiles and the
// argument checks.
#include <gtest/gtest.h>

#include <functional>

#include "prob/distributions.h"
#include "prob_test_util.h"

namespace {

using Call = std::function<ErrorCode(BcdReal&)>;

const Interruption kNoInterruption{};

// These builders capture the pointers, not the text, so they must be given strings that outlive
// the Call, such as literals. num() runs only when the Call does, inside the trace scope that
// run() opens for the case.
Call ltnd(const char* z) {
    return [=](BcdReal& r) { return prob_ltnd(num(z), r); };
}
Call ltnd_inv(const char* p) {
    return [=](BcdReal& r) { return prob_ltnd_inverse(num(p), r); };
}
Call student(const char* nu, const char* t) {
    return [=](BcdReal& r) { return prob_student(num(nu), num(t), r); };
}
Call student_inv(const char* nu, const char* p) {
    return [=](BcdReal& r) { return prob_student_inverse(num(nu), num(p), r); };
}
// The two chi-square functions are the ones here that take an Interruption; the builders hide
// that, so every case has the same Call shape.
Call chi2(const char* nu, const char* x) {
    return [=](BcdReal& r) { return prob_chi2(num(nu), num(x), kNoInterruption, r); };
}
Call chi2_inv(const char* nu, const char* p) {
    return [=](BcdReal& r) { return prob_chi2_inverse(num(nu), num(p), kNoInterruption, r); };
}
Call f(const char* nu1, const char* nu2, const char* x) {
    return [=](BcdReal& r) { return prob_f(num(nu1), num(nu2), num(x), r); };
}
Call f_inv(const char* nu1, const char* nu2, const char* p) {
    return [=](BcdReal& r) { return prob_f_inverse(num(nu1), num(nu2), num(p), r); };
}
Call binomial(const char* n, const char* pi, const char* k) {
    return [=](BcdReal& r) { return prob_binomial(num(n), num(pi), num(k), r); };
}

// Filled by position: a row that expects another error code has to write units as 0 first to reach
// the last member.
struct Case {
    const char* name;
    Call call;
    const char* shows;  // the correctly rounded 12-digit result
    bool ok;  // status 0 or 1; otherwise `error` is expected
    double units = 0;  // units of the 12th digit the method may miss it by
    ErrorCode error = ERR_INVALID_INPUT;
};

// Checks status and value for every case, so a failing call must also leave an invalid result,
// written "nan" in the tables.
void run(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BcdReal r;
        const ErrorCode status = c.call(r);
        // Success accepts any status that is not a failure, while a failure must carry the exact
        // code.
        if (c.ok) EXPECT_FALSE(error_is_failure(status)) << int(status);
        else EXPECT_EQ(c.error, status);
        // Cases that expect "nan" must keep units at 0, because units_apart compares digits and
        // ignores the kind. With units 1, Student 5, -2 may be off by 1E-13: 0.0509697394149 has
        // exponent -2, and its 12th digit stands at 10^(-2-11).
        if (c.units == 0) EXPECT_TRUE(shows(r, c.shows));
        else EXPECT_LE(units_apart(shown(r), num(c.shows)), c.units) << show(r);
    }
}

// An invalid argument passes through LTND without a failure status, unlike in the functions
// covered by NonFiniteArgumentsAreInvalidInput. LTND' answers 0 and 1 with the overflow values,
// and only a p outside that range is an error.
TEST(Distributions, NormalExamples) {
    run({
        {"LTND 0", ltnd("0"), "0.5", true},
        {"LTND -2.5 (continued fraction)", ltnd("-2.5"), "0.00620966532578", true},
        {"LTND 4 (continued fraction)", ltnd("4"), "0.999968328758", true},
        {"LTND -2 (series)", ltnd("-2"), "0.0227501319482", true},
        {"LTND 3 (series)", ltnd("3"), "0.998650101968", true},
        {"LTND -8", ltnd("-8"), "6.22096057427E-16", true},
        {"LTND of a date counts the digits as a number", ltnd("1.012008d"), "0.844232885818", true},
        {"LTND of an invalid value stays invalid", ltnd("nan"), "nan", true},
        {"LTND' 0.5", ltnd_inv("0.5"), "0", true},
        {"LTND' 0.975", ltnd_inv("0.975"), "1.95996398454", true},
        {"LTND' 1E-300", ltnd_inv("1E-300"), "-37.0470962994", true},
        {"LTND' 0 is the negative overflow value", ltnd_inv("0"), "-9.99999999999E499", true},
        {"LTND' 1 is the positive overflow value", ltnd_inv("1"), "9.99999999999E499", true},
        {"LTND' 1.2", ltnd_inv("1.2"), "nan", false},
        {"LTND' -0.1", ltnd_inv("-0.1"), "nan", false},
    });
}

// The ends differ by function, and the rows pin this: Student' gives overflow values at 0 and 1,
// F' gives 0 and the overflow value, Chi2' fails at both. Likewise t = 0 is a valid point, but x =
// 0 is an error for Chi2 and F.
TEST(Distributions, StudentChiSquareAndF) {
    run({
        {"Student 5, 2", student("5", "2"), "0.949030260585", true},
        {"Student 5, -2 (half of a rounded beta value)", student("5", "-2"), "0.0509697394149", true, 1},
        {"Student t = 0 is 1/2", student("7", "0"), "0.5", true},
        {"Student t = 0 with nu = 1", student("1", "0"), "0.5", true},
        {"Student nu = 2.5", student("2.5", "1"), "nan", false},
        {"Student nu = 0", student("0", "1"), "nan", false},
        {"Student' 5, 0.975", student_inv("5", "0.975"), "2.57058183564", true, 1},
        {"Student' 0.5 is 0", student_inv("9", "0.5"), "0", true},
        {"Student' 0 is the negative overflow value", student_inv("5", "0"), "-9.99999999999E499", true},
        {"Student' 1 is the positive overflow value", student_inv("5", "1"), "9.99999999999E499", true},
        {"Student' p above 1", student_inv("5", "1.5"), "nan", false},
        {"Chi2 3, 2", chi2("3", "2"), "0.427593295529", true},
        {"Chi2 x = 0", chi2("3", "0"), "nan", false},
        {"Chi2 nu not whole", chi2("3.5", "2"), "nan", false},
        {"Chi2' 3, 0.95", chi2_inv("3", "0.95"), "7.81472790325", true},
        {"Chi2' p = 0 fails in the gamma inverse", chi2_inv("3", "0"), "nan", false},
        {"Chi2' p = 1 fails in the gamma inverse", chi2_inv("3", "1"), "nan", false},
        {"F 3, 7, 2.5", f("3", "7", "2.5"), "0.856490543721", true},
        {"F 7, 3, 2.5: numerator and denominator differ", f("7", "3", "2.5"), "0.757502471755", true},
        {"F x = 0", f("3", "7", "0"), "nan", false},
        {"F' 3, 7, 0.95", f_inv("3", "7", "0.95"), "4.34683139991", true},
        {"F' 1 is the positive overflow value", f_inv("3", "7", "1"), "9.99999999999E499", true},
        {"F' 0 is 0", f_inv("3", "7", "0"), "0", true},
        {"F' nu2 = 0", f_inv("3", "0", "0.5"), "nan", false},
    });
}

// The result is the probability of at most k successes, so k = 0 at pi = 0.5 gives 0.5^10 = 1/1024
// = 0.0009765625. The negative n row uses k = -4, below n = -3, so that the test for k above n
// cannot be what rejects it.
TEST(Distributions, Binomial) {
    run({
        {"k = 0 is (1 - pi)^n", binomial("10", "0.5", "0"), "0.0009765625", true},
        {"k = n is 1", binomial("10", "0.3", "10"), "1", true},
        {"n = 10, pi = 0.3, k = 4", binomial("10", "0.3", "4"), "0.8497316674", true},
        {"pi = 0 gives 1", binomial("10", "0", "3"), "1", true},
        {"pi = 1 gives 0 below n", binomial("10", "1", "3"), "0", true},
        {"k above n", binomial("3", "0.5", "4"), "nan", false},
        {"negative n", binomial("-3", "0.5", "-4"), "nan", false},
        {"k not whole", binomial("10", "0.5", "2.5"), "nan", false},
        {"negative k fails in the beta kernel", binomial("10", "0.5", "-1"), "nan", false},
        {"pi above 1", binomial("10", "1.5", "2"), "nan", false},
    });
}

// Small tails and large parameters, each where a 12-digit complement, a
// difference of huge ln Gamma values or a continued fraction cut short
// used to leave few or no right digits (expected values from mpmath).
TEST(Distributions, SmallTailsAndLargeParameters) {
    // Some values can be checked by hand. For small p, Chi2' with nu = 1 is about pi p^2 / 2, so
    // 1E-10 gives 1.5708E-20. The size limit needs both beta shapes above 5E6: binomial 10000002
    // with k = 5000001 has n - k = 5000001 and k + 1 = 5000002 and is refused, while F with 1 and
    // 1E9 has 0.5 and 5E8 and is accepted.
    run({
        {"F lower tail far below 0.1", f("100", "100", "1E-4"), "4.99535482331E-172", true, 1},
        {"Binomial lower tail far below 0.1", binomial("1000", "0.5", "400"), "1.36423207803E-10", true},
        {"Binomial with a mean of 5 in 1E9 trials", binomial("1E9", "1E-8", "5"), "0.0670859619332", true, 2},
        {"Student with nu = 1E9 near its centre", student("1E9", "0.5"), "0.691462461219", true},
        {"F with 1E9 denominator degrees", f("1", "1E9", "2"), "0.842700792638", true, 3},
        {"Binomial 1E6 at its mean", binomial("1E6", "0.5", "5E5"), "0.500398942181", true, 4},
        {"F 1E6, 1E6 at its median", f("1E6", "1E6", "1"), "0.5", true, 1},
        {"Chi2' of a p below 1E-11", chi2_inv("1", "1E-10"), "1.57079632679E-20", true, 1},
        {"Chi2' of a p below 1E-15", chi2_inv("1", "1E-20"), "1.57079632679E-40", true, 1},
        {"Student' lower tail with its root above 0.75", student_inv("100", "1E-6"), "-5.04883087723", true, 1},
        {"Student' upper tail near 1", student_inv("400", "0.999999999998"), "7.15585992707", true, 1},
        {"F' of a small p", f_inv("1", "1", "1E-6"), "2.46740110028E-12", true, 3},
        {"Binomial 1E12 at its mean is beyond reach", binomial("1E12", "0.5", "5E11"), "nan", false, 0,
         ERR_OUT_OF_BOUNDS},
        {"Binomial with both shapes above 5E6", binomial("10000002", "0.5", "5000001"), "nan", false, 0,
         ERR_OUT_OF_BOUNDS},
        {"F' with both shapes above 5E6", f_inv("2E7", "2E7", "0.3"), "nan", false, 0, ERR_OUT_OF_BOUNDS},
    });
}

// Each row makes a single argument non-finite and keeps the others valid, so the error can come
// from that argument alone.
TEST(Distributions, NonFiniteArgumentsAreInvalidInput) {
    run({
        {"Student nu inf", student("inf", "1"), "nan", false},
        {"Student t nan", student("5", "nan"), "nan", false},
        {"Chi2 x inf", chi2("3", "inf"), "nan", false},
        {"Chi2' p nan", chi2_inv("3", "nan"), "nan", false},
        {"F nu1 -inf", f("-inf", "3", "1"), "nan", false},
        {"Binomial n inf", binomial("inf", "0.5", "1"), "nan", false},
        {"Binomial pi nan", binomial("10", "nan", "1"), "nan", false},
    });
}

// Each quantile undoes its distribution to the digits shown, where 12
// digits of the probability determine the point (not far in the upper tail,
// where they are mostly nines).
TEST(Distributions, QuantilesInvertTheirDistributions) {
    // The points reach far down but not far up: at z = 6.5 the probability is about 0.99999999996,
    // whose 12 digits keep only two digits of the tail, while at -6.5 all 12 digits carry
    // information.
    const char* points[] = {"-6.5", "-2.32", "-0.7", "0.3", "1.1"};
    for (const char* z : points) {
        SCOPED_TRACE(z);
        BcdReal p, back;
        prob_ltnd(num(z), p);
        // Inverting the rounded p, not the 15-digit one, puts the loss from 12 digits into the
        // test. At z = 0.3 the rounding moves p by up to 5E-13; divided by the density 0.381 that
        // is 1.3E-12, or 1.3 of the 2 units allowed.
        prob_ltnd_inverse(shown(p), back);
        EXPECT_LE(units_apart(back, num(z)), 2.0) << show(back);
    }
    const char* t_points[] = {"-12", "-1.5", "0.2", "1.3"};
    for (const char* t : t_points) {
        SCOPED_TRACE(t);
        BcdReal p, back;
        prob_student(num("6"), num(t), p);
        prob_student_inverse(num("6"), shown(p), back);
        // Rounding p explains little of this wider limit: about 1.3 units at t = 0.2. The rest is
        // room for the errors of the two Student functions.
        EXPECT_LE(units_apart(back, num(t)), 20.0) << show(back);
    }
}

TEST(Distributions, ChiSquareStopsWhenAsked) {
    // ~1E20 degrees of freedom at their mean would need billions of series
    // terms: the caller's check ends the computation.
    struct Stopper {
        int calls = 0;
        // Static because Interruption holds a plain function pointer; the object comes back
        // through the void pointer given beside it.
        static bool check(void* self, int count) {
            auto* s = static_cast<Stopper*>(self);
            // Compared before the increment, so the first poll must pass 1. A computation that
            // restarts its count for a second loop fails here.
            EXPECT_EQ(s->calls + 1, count);  // one running count from 1
            // True on the 5000th poll only. Code that ignored the request and went on would see
            // false again and push calls past 5000.
            return ++s->calls == 5000;
        }
    } stopper;
    const Interruption stop{&Stopper::check, &stopper};
    BcdReal r;
    EXPECT_EQ(ERR_USER_ABORT, prob_chi2(num("2E20"), num("2E20"), stop, r));
    // An aborted computation must not hand back its partial sum as a result.
    EXPECT_EQ(KIND_INVALID, r.kind);
    // Exactly 5000 shows that polling ended with the first true answer.
    EXPECT_EQ(5000, stopper.calls);
}

}  // namespace
