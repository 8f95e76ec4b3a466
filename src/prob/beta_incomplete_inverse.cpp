// The inverse of I_x(a, b). A start (the normal approximation of
// Abramowitz and Stegun 26.5.22 when a > 1 and b > 1, else the mean), up to
// 100 steps of false position on a bracket in [0, 1], then up to 8 Newton
// steps with the density; when Newton does not settle, one more search at
// a looser tolerance. A p above 0.5 is solved as the mirrored problem
// I_(1-x)(b, a) = 1 - p, so that the residual is always formed on the side
// of the smaller probability, which 12 digits resolve relative to itself.
// A solution above 0.75 is searched for as its distance from 1, which then
// holds more digits, without moving p to the other side.
#include "bcd_literal.h"
#include "beta_parts.h"
#include "kernel_constants.h"
#include "prob/gamma.h"
#include "prob/incomplete_beta.h"
#include "prob/normal.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

constexpr int kSearchSteps = 100;
constexpr int kNewtonSteps = 8;
constexpr BcdReal kLooseTolerance = bcd_literal("1E-10");
constexpr BcdReal kStartGoodEnough = bcd_literal("0.2");
constexpr BcdReal kMirrorAbove = bcd_literal("0.75");
constexpr BcdReal kThree = bcd_literal("3");
constexpr BcdReal kSix = bcd_literal("6");
constexpr BcdReal kFiveSixths = bcd_literal("0.833333333333333");
constexpr BcdReal kAlmostOne = bcd_literal("0.999999999999999");

// I_x(a, b) = p in the variable v: x = v, or x = 1 - v once flipped. The
// residual is I - p, negated when flipped so that it grows with v.
struct Problem {
    BcdReal a, b, p;
    bool mirrored = false;  // a, b and p stand for b, a and 1 - p
    bool flipped = false;  // v stands for 1 - x
    bool failed = false;  // an evaluation of I did not settle

    void mirror() {
        const BcdReal t = a;
        a = b;
        b = t;
        p = BCD_ONE - p;
        mirrored = !mirrored;
    }
    BcdReal x_of(const BcdReal& v) const { return flipped ? BCD_ONE - v : v; }
    BcdReal y_of(const BcdReal& v) const { return flipped ? v : BCD_ONE - v; }
    BcdReal residual(const BcdReal& v) {
        BcdReal i;
        if (!(v > BCD_ZERO)) i = flipped ? BCD_ONE : BCD_ZERO;  // I_0 = 0, I_1 = 1
        else if (!(v < BCD_ONE)) i = flipped ? BCD_ZERO : BCD_ONE;
        else if (error_is_failure(beta_incomplete_split(a, b, x_of(v), y_of(v), i))) failed = true;
        return flipped ? p - i : i - p;
    }
};

// A bracket [lower, upper] with residuals <= 0 at lower and > 0 at upper.
struct Bracket {
    BcdReal lower = BCD_ZERO, lower_g;
    BcdReal upper = BCD_ONE, upper_g;

    void record(const BcdReal& x, const BcdReal& g) {
        if (g > BCD_ZERO) upper = x, upper_g = g;
        else lower = x, lower_g = g;
    }
    void mirror() {
        const BcdReal old_lower = lower, old_lower_g = lower_g;
        lower = BCD_ONE - upper, lower_g = -upper_g;
        upper = BCD_ONE - old_lower, upper_g = -old_lower_g;
    }
};

struct Solver {
    Problem problem;
    Bracket bracket;
    BcdReal x;
    BcdReal tolerance;

    void start_bracket() {
        bracket.lower_g = -problem.p;  // I_0 = 0
        bracket.upper_g = BCD_ONE - problem.p;  // I_1 = 1
    }
    bool close_enough(const BcdReal& g) const { return wp_abs(g) / problem.p < tolerance; }
    bool narrow() const {
        return wp_abs((bracket.upper - bracket.lower) / (bracket.upper + bracket.lower)) < tolerance;
    }

    enum class Outcome { kRefine, kAnswer };

    // False position with the Illinois halving: an end kept twice in a row
    // has its residual halved, so that the other end cannot creep.
    Outcome search() {
        BcdReal lower_g = bracket.lower_g, upper_g = bracket.upper_g;
        int kept_side = 0;  // +1: the lower end moved last, -1: the upper end
        for (int step = 0; step < kSearchSteps; ++step) {
            x = bracket.lower + lower_g / (lower_g - upper_g) * (bracket.upper - bracket.lower);
            const BcdReal g = problem.residual(x);
            if (problem.failed) return Outcome::kAnswer;
            if (close_enough(g)) return Outcome::kRefine;
            bracket.record(x, g);
            if (g > BCD_ZERO) {
                upper_g = g;
                if (kept_side == -1) lower_g = wp_half(lower_g);
                kept_side = -1;
            } else {
                lower_g = g;
                if (kept_side == +1) upper_g = wp_half(upper_g);
                kept_side = +1;
            }
            if (bracket.lower > kMirrorAbove) {
                problem.flipped = !problem.flipped;
                bracket.mirror();
                x = BCD_ONE - x;
                lower_g = bracket.lower_g, upper_g = bracket.upper_g;
                kept_side = 0;
                step = -1;  // a fresh search of the mirrored problem
                continue;
            }
            if (narrow()) return Outcome::kRefine;
        }
        if (bracket.lower >= BCD_ONE) return x = kAlmostOne, Outcome::kAnswer;
        if (x <= BCD_ZERO) return x = BCD_ZERO, Outcome::kAnswer;
        return Outcome::kRefine;
    }

    // Newton with the density x^(a-1) (1-x)^(b-1) / B(a, b), kept inside
    // the bracket. True when it settled (or cannot go on).
    bool refine() {
        BcdReal lg_sum, lg_a, lg_b;
        log_gamma(problem.a + problem.b, lg_sum);
        log_gamma(problem.a, lg_a);
        log_gamma(problem.b, lg_b);
        const BcdReal log_beta = lg_sum - lg_a - lg_b;
        for (int step = 0; step < kNewtonSteps; ++step) {
            const BcdReal log_density = log_beta + (problem.a - BCD_ONE) * wp_ln(problem.x_of(x)) +
                                        (problem.b - BCD_ONE) * wp_ln(problem.y_of(x));
            if (log_density < kUnderflowLimit) return true;
            const BcdReal g = problem.residual(x);
            if (problem.failed) return true;
            bracket.record(x, g);
            const BcdReal delta = g / wp_exp(log_density);
            if (wp_abs(delta / x) < kTenToMinus12) {
                x = x - delta;
                return true;
            }
            // x is an end of the bracket now; a step beyond the other end
            // goes halfway there instead.
            BcdReal next = x - delta;
            if (!(next > bracket.lower && next < bracket.upper))
                next = wp_half(x + (delta > BCD_ZERO ? bracket.lower : bracket.upper));
            if (next <= BCD_ZERO || next >= BCD_ONE) return true;
            x = next;
        }
        return false;
    }

    void solve(bool search_first) {
        if (problem.failed) return;
        if (search_first && search() == Outcome::kAnswer) return;
        if (refine()) return;
        tolerance = kLooseTolerance;
        search();
    }
};

// Abramowitz and Stegun 26.5.22 from the upper-tail normal quantile y of p.
BcdReal normal_start(const BcdReal& a, const BcdReal& b, const BcdReal& p) {
    BcdReal lower_quantile;
    normal_quantile(BCD_ZERO, BCD_ONE, p, lower_quantile);
    const BcdReal y = -lower_quantile;
    const BcdReal lambda = (y * y - kThree) / kSix;
    const BcdReal inv_a = BCD_ONE / (kTwo * a - BCD_ONE);
    const BcdReal inv_b = BCD_ONE / (kTwo * b - BCD_ONE);
    const BcdReal h = kTwo / (inv_a + inv_b);
    const BcdReal w = y * wp_sqrt(h + lambda) / h - (inv_b - inv_a) * (lambda + kFiveSixths - kTwo / (kThree * h));
    return a / (a + b * wp_exp(kTwo * w));
}

}  // namespace

ErrorCode beta_incomplete_inverse(const BcdReal& a, const BcdReal& b, const BcdReal& p, BcdReal& r) {
    if (p.kind == KIND_INVALID || !bcd_is_finite(a) || !bcd_is_finite(b) || a <= BCD_ZERO || b <= BCD_ZERO)
        return r = BCD_INVALID, ERR_INVALID_INPUT;
    BcdReal complement;
    const ErrorCode status = beta_inverse_split(plain_number(a), plain_number(b), plain_number(p), r, complement);
    // A solution within 1E-15 of 1 is shown as the largest value below 1.
    if (status == ERR_NONE && r >= BCD_ONE && !(p >= BCD_ONE)) r = kAlmostOne;
    return status;
}

namespace prob_detail {

ErrorCode beta_inverse_split(const BcdReal& a, const BcdReal& b, const BcdReal& p, BcdReal& x, BcdReal& y) {
    if (p <= BCD_ZERO) return x = BCD_ZERO, y = BCD_ONE, ERR_NONE;
    if (p >= BCD_ONE) return x = BCD_ONE, y = BCD_ZERO, ERR_NONE;

    Solver s{{a, b, p}, {}, BCD_ZERO, kTenToMinus12};
    if (s.problem.p > kOneHalf) s.problem.mirror();
    s.start_bracket();
    bool search_first = true;
    if (s.problem.a > BCD_ONE && s.problem.b > BCD_ONE) {
        s.tolerance = kLooseTolerance;
        s.x = normal_start(s.problem.a, s.problem.b, s.problem.p);
        const BcdReal g = s.problem.residual(s.x);
        s.bracket.record(s.x, g);
        search_first = !(wp_abs(g) / s.problem.p < kStartGoodEnough);
    } else {
        s.x = s.problem.a / (s.problem.a + s.problem.b);
        s.bracket.record(s.x, s.problem.residual(s.x));
    }
    s.solve(search_first);
    if (s.problem.failed) return x = y = BCD_INVALID, ERR_OUT_OF_BOUNDS;

    // The solution of the problem as solved, then of the one asked.
    const BcdReal solved_x = s.problem.x_of(s.x), solved_y = s.problem.y_of(s.x);
    x = s.problem.mirrored ? solved_y : solved_x;
    y = s.problem.mirrored ? solved_x : solved_y;
    return ERR_NONE;
}

}  // namespace prob_detail
