// solve_root on functions with known roots and known failures.
#include <gtest/gtest.h>

#include "../decimal/bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "solver/solve_root.h"

namespace {

BcdReal sub(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_sub_wp(a, b, r);
    return r;
}
BcdReal mul(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_mul_wp(a, b, r);
    return r;
}
BcdReal div(const BcdReal& a, const BcdReal& b) {
    BcdReal r;
    bcd_div_wp(a, b, r);
    return r;
}

// The functions of the table. Each may leave f invalid or infinite where it
// has no value.
void x_minus_2(const BcdReal& x, BcdReal& f) { f = sub(x, num("2")); }
void x_squared_minus_2(const BcdReal& x, BcdReal& f) { f = sub(mul(x, x), num("2")); }
void x_squared_plus_1(const BcdReal& x, BcdReal& f) { bcd_add_wp(mul(x, x), BCD_ONE, f); }
void cubic(const BcdReal& x, BcdReal& f) {  // (x - 1)(x - 2)(x - 3)
    f = mul(mul(sub(x, num("1")), sub(x, num("2"))), sub(x, num("3")));
}
void exp_minus_10(const BcdReal& x, BcdReal& f) {
    bcd_exp(x, f);
    f = sub(f, num("10"));
}
void constant_5(const BcdReal&, BcdReal& f) { f = num("5"); }
void pole_at_third(const BcdReal& x, BcdReal& f) { f = div(BCD_ONE, sub(x, div(BCD_ONE, num("3")))); }
void reciprocal(const BcdReal& x, BcdReal& f) { f = div(BCD_ONE, x); }
void sqrt_minus_1(const BcdReal& x, BcdReal& f) {
    if (bcd_sqrt_wp(x, f) >= 2) return;  // no value below zero
    f = sub(f, BCD_ONE);
}
// -1 below 1, +1 above 2, no value between.
void step_with_gap(const BcdReal& x, BcdReal& f) {
    if (bcd_less(x, num("1"))) {
        f = num("-1");
    } else if (bcd_less(num("2"), x)) {
        f = num("1");
    } else {
        f = BCD_INVALID;
    }
}
// -1 up to 10, then x - 20: flat around the guesses, a root far away.
void flat_then_line(const BcdReal& x, BcdReal& f) { f = bcd_less(x, num("10")) ? num("-1") : sub(x, num("20")); }
// 5 on [0, 1], no value elsewhere.
void constant_island(const BcdReal& x, BcdReal& f) {
    f = bcd_less(x, BCD_ZERO) || bcd_less(num("1"), x) ? BCD_INVALID : num("5");
}
// 5 on [-1, 1], no value elsewhere.
void constant_wide_island(const BcdReal& x, BcdReal& f) {
    f = bcd_less(x, num("-1")) || bcd_less(num("1"), x) ? BCD_INVALID : num("5");
}
// Values too large to use count as none: 1E30000 near 3, x - 4 elsewhere.
void huge_values(const BcdReal& x, BcdReal& f) { f = bcd_less(x, num("3.5")) ? num("1E30000") : sub(x, num("4")); }
// -1 below 1, no value up to 2, x - 3 above: a root beside a gap.
void gap_then_line(const BcdReal& x, BcdReal& f) {
    if (bcd_less(x, num("1"))) {
        f = num("-1");
    } else if (bcd_less(num("2"), x)) {
        f = sub(x, num("3"));
    } else {
        f = BCD_INVALID;
    }
}
// sqrt(5 - x) - 2: values only up to 5, a root at 1.
void sqrt_5_minus_x_minus_2(const BcdReal& x, BcdReal& f) {
    if (bcd_sqrt_wp(sub(num("5"), x), f) >= 2) return;
    f = sub(f, num("2"));
}
// A jump from -1 to 1 at 1: a sign change without a pole.
void jump(const BcdReal& x, BcdReal& f) { f = bcd_less(x, num("1")) ? num("-1") : num("1"); }
void tangent(const BcdReal& x, BcdReal& f) { bcd_tan(x, ANGLE_RADIANS, f); }

using Plain = void (*)(const BcdReal& x, BcdReal& f);

struct Probe {
    Plain f;
    int evaluations = 0;
    int progress_calls = 0;
    int last_count = 0;
    int abort_at = 1000000;  // a runaway solve fails the test instead of hanging
    bool counts_in_order = true;
    bool pairs_ordered = true;
};

void call(const BcdReal& x, void* context, BcdReal& f) {
    auto* p = static_cast<Probe*>(context);
    ++p->evaluations;
    p->f(x, f);
}

int progress(const BcdReal& x_low, const BcdReal& x_high, const BcdReal&, const BcdReal&, void* context, int count) {
    auto* p = static_cast<Probe*>(context);
    ++p->progress_calls;
    if (count != p->last_count + 1) p->counts_in_order = false;
    if (bcd_less(x_high, x_low)) p->pairs_ordered = false;
    p->last_count = count;
    return count >= p->abort_at;
}

// a and b within one unit of the 12th digit of b (after rounding a).
::testing::AssertionResult within_last_digit(const BcdReal& a, const BcdReal& b) {
    BcdReal r = a;
    bcd_round12(ERR_NONE, r);
    BcdReal up = b, down = b;
    bcd_next_toward(up, true);
    bcd_next_toward(down, false);
    if (bcd_less_equal(down, r) && bcd_less_equal(r, up)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(r) << " is not within a unit of " << show(b);
}

struct Case {
    const char* name;
    Plain f;
    const char* guess1;
    const char* guess2;
    ErrorCode code;
    const char* r1;  // nullptr: not checked here
};

const Case kCases[] = {
    {"x - 2 from equal guesses", x_minus_2, "0", "0", ERR_NONE, "2"},
    {"x^2 - 2", x_squared_minus_2, "1", "2", ERR_NONE, "1.41421356237"},
    {"x^2 - 2 from the far side", x_squared_minus_2, "-100", "-90", ERR_NONE, "-1.41421356237"},
    {"x^2 - 2 from one guess", x_squared_minus_2, "5", "5", ERR_NONE, "1.41421356237"},
    {"x^2 - 2 from one guess with a 7th digit", x_squared_minus_2, "1.2345678", "1.2345678", ERR_NONE, "1.41421356237"},
    {"cubic near its middle root", cubic, "1.9", "2.2", ERR_NONE, "2"},
    {"e^x - 10", exp_minus_10, "0", "1", ERR_NONE, "2.30258509299"},
    {"x^2 + 1 has no zero", x_squared_plus_1, "3", "4", ERR_EXTREMUM_FOUND, nullptr},
    {"1/x runs away", reciprocal, "1", "2", ERR_NO_SOLUTION_FOUND, nullptr},
    {"constant", constant_5, "1", "2", ERR_CONSTANT_FUNCTION, nullptr},
    {"constant between gaps", constant_island, "0.2", "0.5", ERR_CONSTANT_FUNCTION, nullptr},
    // Both edges found, the far steps from either side land in a gap: turning
    // from one exhausted side to the other would go on for ever.
    {"constant between gaps from a guess in one", constant_wide_island, "-0.578991", "2.670248", ERR_CONSTANT_FUNCTION,
     nullptr},
    {"pole at 1/3", pole_at_third, "0", "1", ERR_POLE_FOUND, "0.333333333333"},
    {"1/x: a gap at 0", reciprocal, "-1", "1", ERR_GAP_FOUND, nullptr},
    {"a gap between 1 and 2", step_with_gap, "0", "3", ERR_GAP_FOUND, nullptr},
    {"both guesses without a value", sqrt_minus_1, "-5", "-4", ERR_BAD_GUESSES, "-5"},
    {"one guess without a value", sqrt_minus_1, "-4", "9", ERR_NONE, "1"},
    {"flat around the guesses", flat_then_line, "0", "1", ERR_NONE, "20"},
    {"unusably large values count as none", huge_values, "3", "5", ERR_NONE, "4"},
    {"a jump is a zero, not a pole", jump, "0", "3", ERR_NONE, "1"},
    {"a root beside a gap", gap_then_line, "0", "5", ERR_NONE, "3"},
    // Nothing between the guesses has a value: the search starts just below 5.
    {"values only up to one guess", sqrt_5_minus_x_minus_2, "5", "10", ERR_NONE, "1"},
    {"tan x: a pole at pi/2", tangent, "1", "2", ERR_POLE_FOUND, "1.57079632679"},
};

class SolveRootTable : public ::testing::TestWithParam<Case> {};

TEST_P(SolveRootTable, FindsTheRootOrTheFailure) {
    const Case& c = GetParam();
    Probe probe{c.f};
    BcdReal r1 = num("123"), r2 = num("456");
    const ErrorCode code = solve_root(num(c.guess1), num(c.guess2), call, progress, &probe, r1, r2);
    EXPECT_EQ(code, c.code) << error_name(code) << " after " << probe.evaluations << " evaluations, r1 " << show(r1)
                            << " r2 " << show(r2);
    if (c.r1 != nullptr) {
        EXPECT_TRUE(within_last_digit(r1, num(c.r1)));
    }
    EXPECT_TRUE(probe.counts_in_order);
    EXPECT_TRUE(probe.pairs_ordered);

    // Without a progress callback the same steps give the same answer.
    Probe quiet{c.f};
    BcdReal q1, q2;
    EXPECT_EQ(solve_root(num(c.guess1), num(c.guess2), call, nullptr, &quiet, q1, q2), code);
    EXPECT_TRUE(same_bits(q1, r1) && same_bits(q2, r2));
    EXPECT_EQ(quiet.evaluations, probe.evaluations);
    EXPECT_EQ(quiet.progress_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Functions, SolveRootTable, ::testing::ValuesIn(kCases), [](const auto& test_info) {
    std::string n;
    for (const char* p = test_info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST(SolveRoot, StopsWhenProgressSaysSoAndKeepsTheOutputs) {
    // The first call comes right after both guesses have been evaluated.
    Probe probe{x_squared_minus_2};
    probe.abort_at = 1;
    BcdReal r1 = num("123"), r2 = num("456");
    EXPECT_EQ(solve_root(num("1"), num("2"), call, progress, &probe, r1, r2), ERR_USER_ABORT);
    EXPECT_EQ(probe.evaluations, 2);
    EXPECT_EQ(probe.last_count, 1);
    EXPECT_TRUE(same_bits(r1, num("123")) && same_bits(r2, num("456")));

    // Later stops leave the outputs alone too, in every phase.
    for (const Case& c : kCases) {
        for (int at : {2, 5, 40}) {
            Probe late{c.f};
            late.abort_at = at;
            BcdReal a = num("123"), b = num("456");
            const ErrorCode code = solve_root(num(c.guess1), num(c.guess2), call, progress, &late, a, b);
            if (code != ERR_USER_ABORT) continue;  // finished before the stop
            EXPECT_EQ(late.last_count, at) << c.name;
            EXPECT_TRUE(same_bits(a, num("123")) && same_bits(b, num("456"))) << c.name;
        }
    }
}

TEST(SolveRoot, ConstantFunctionReportsTheWholeRange) {
    Probe probe{constant_5};
    BcdReal r1, r2;
    ASSERT_EQ(solve_root(num("1"), num("1"), call, progress, &probe, r1, r2), ERR_CONSTANT_FUNCTION);
    EXPECT_TRUE(same_bits(r1, BcdReal{KIND_MINUS_INF, 499, 0x99999000u, 0x09999999u}));
    EXPECT_TRUE(same_bits(r2, BcdReal{KIND_PLUS_INF, 499, 0x99999000u, 0x09999999u}));
}

TEST(SolveRoot, GapReportsTheValidPointsBesideIt) {
    Probe probe{reciprocal};
    BcdReal r1, r2;
    ASSERT_EQ(solve_root(num("-1"), num("1"), call, progress, &probe, r1, r2), ERR_GAP_FOUND);
    // Points on both sides of 0, as close as the steps toward zero reach.
    EXPECT_NE(r1.kind, r2.kind);
    EXPECT_LT(r1.exponent, -400);
    EXPECT_LT(r2.exponent, -400);
}

// Random quadratics and cubics with random guesses: every solve ends on its
// own, and a reported zero is one (a sign change within one unit, or |f| tiny).
TEST(SolveRoot, RandomPolynomialsEndWithConsistentAnswers) {
    struct Poly {
        BcdReal c[4];
    };
    static Poly poly;
    const Plain eval = [](const BcdReal& x, BcdReal& f) {
        f = poly.c[3];
        for (int i = 2; i >= 0; --i) bcd_add_wp(mul(f, x), poly.c[i], f);
    };
    std::uint32_t seed = 12345;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    int found = 0;
    for (int trial = 0; trial < 300; ++trial) {
        for (BcdReal& c : poly.c) bcd_from_int(next(-50, 50), c);
        if (trial % 2 == 0) poly.c[3] = BCD_ZERO;  // quadratics too
        BcdReal g1, g2;
        bcd_from_int(next(-20, 20), g1);
        bcd_from_int(next(-20, 20), g2);
        Probe probe{eval};
        probe.abort_at = 20000;
        BcdReal r1, r2;
        const ErrorCode code = solve_root(g1, g2, call, progress, &probe, r1, r2);
        ASSERT_NE(code, ERR_USER_ABORT) << "trial " << trial << " did not end";
        if (code != ERR_NONE) continue;
        ++found;
        BcdReal f1, f2;
        eval(r1, f1);
        eval(r2, f2);
        const bool sign_change = bcd_is_zero(f1) || f1.kind != f2.kind;
        BcdReal width = sub(r2, r1);
        bcd_abs(width);
        BcdReal scale = r1;
        bcd_abs(scale);
        const bool narrow = bcd_less_equal(width, mul(num("1E-11"), scale)) || bcd_less(width, num("1E-400"));
        EXPECT_TRUE(sign_change && narrow) << "trial " << trial << " r1 " << show(r1) << " r2 " << show(r2);
    }
    EXPECT_GT(found, 100);
}

}  // namespace
