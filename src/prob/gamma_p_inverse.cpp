// The inverse of P(a, x), solved as Q(a, x) = 1 - p for p above 0.5 and as
// P(a, x) = p below, so that the residual is always formed on the small
// side (1 - p keeps no digit of a p below 1E-15): the Wilson-Hilferty
// start, up to 10 Newton steps while they stay inside the bracket they
// build, then a bracket grown upward if no point with Q below the target
// was seen, and up to 400 steps of false position with the Illinois
// halving.
#include "bcd_literal.h"
#include "incomplete_gamma_polled.h"
#include "kernel_constants.h"
#include "prob/gamma.h"
#include "prob/incomplete_gamma.h"
#include "prob/normal.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

constexpr int kNewtonSteps = 10;
constexpr int kFalsePositionSteps = 400;
constexpr BcdReal kTolerance = bcd_literal("5E-12");
constexpr BcdReal kNewtonTolerance = bcd_literal("1E-12");
constexpr BcdReal kNine = bcd_literal("9");
constexpr BcdReal kFirstGrowth = bcd_literal("0.0625");

// One end of the bracket: x and its residual Q(a, x) - (1 - p), which is
// p - P(a, x). The lower end has a residual >= 0 (Q falls as x grows), the
// upper end one below 0.
struct End {
    BcdReal x;
    BcdReal residual;
};

struct Search {
    BcdReal a;
    BcdReal target;  // the value of Q (or of P, on_p) solved for
    bool on_p;
    InterruptPoll& poll;
    End lower{BCD_ZERO, BCD_ZERO};
    End upper{BCD_PLUS_INF, BCD_ZERO};
    bool has_upper = false;

    // Q(a, x) - (1 - p) as Q - target or target - P, with q the value of
    // Q or P itself; false when interrupted.
    bool residual(const BcdReal& x, BcdReal& q, BcdReal& g) {
        if ((on_p ? gamma_p_polled(a, x, poll, q) : gamma_q_polled(a, x, poll, q)) == ERR_USER_ABORT) return false;
        g = on_p ? target - q : q - target;
        return true;
    }
    // Returns true when (x, g) became the upper end.
    bool record(const BcdReal& x, const BcdReal& g) {
        if (g < BCD_ZERO) {
            upper = {x, g};
            has_upper = true;
            return true;
        }
        lower = {x, g};
        return false;
    }
    bool inside(const BcdReal& x) const { return x > lower.x && (!has_upper || x < upper.x); }
};

enum class Phase { kSolved, kGoOn, kAborted };

// Newton on Q: the derivative is -x^(a-1) e^-x / Gamma(a) = -e^D.
Phase newton(Search& s, BcdReal& x) {
    BcdReal log_gamma_a;
    log_gamma(s.a, log_gamma_a);
    for (int step = 0; step < kNewtonSteps && s.inside(x); ++step) {
        BcdReal q, g;
        if (!s.residual(x, q, g)) return Phase::kAborted;
        if (q < BCD_ZERO || q > BCD_ONE) break;
        s.record(x, g);
        const BcdReal d = (s.a - BCD_ONE) * wp_ln(x) - x - log_gamma_a;
        if (d < kUnderflowLimit) break;
        const BcdReal delta = g / -wp_exp(d);
        if (wp_abs(delta / x) < kNewtonTolerance) return Phase::kSolved;
        x = x - delta;
    }
    return Phase::kGoOn;
}

// Grows x by 1 + g, g = 1/16, 1/8, 1/4, ... until Q falls below the target.
bool find_upper_end(Search& s, BcdReal& x) {
    if (!bcd_is_finite(x) || x <= BCD_ZERO) x = BCD_ONE;
    if (x < s.lower.x) x = s.lower.x;
    BcdReal growth = kFirstGrowth;
    for (;;) {
        BcdReal q, g;
        if (!s.residual(x, q, g)) return false;
        if (s.record(x, g)) return true;
        x = x * (BCD_ONE + growth);
        growth = growth + growth;
    }
}

// False position between the ends; an end that stays twice in a row has
// its residual halved, so that the other end cannot creep.
bool false_position(Search& s, BcdReal& x) {
    BcdReal lower_g = s.lower.residual, upper_g = s.upper.residual;
    int kept_side = 0;  // +1: the lower end moved last, -1: the upper end
    for (int step = 0; step < kFalsePositionSteps; ++step) {
        x = s.lower.x + lower_g / (lower_g - upper_g) * (s.upper.x - s.lower.x);
        if (x <= BCD_ZERO) break;
        BcdReal q, g;
        if (!s.residual(x, q, g)) return false;
        if (wp_abs(g / s.target) < kTolerance) break;
        if (s.record(x, g)) {
            upper_g = g;
            if (kept_side == -1) lower_g = wp_half(lower_g);
            kept_side = -1;
        } else {
            lower_g = g;
            if (kept_side == +1) upper_g = wp_half(upper_g);
            kept_side = +1;
        }
        if (wp_abs((s.upper.x - s.lower.x) / (s.upper.x + s.lower.x)) < kTolerance) break;
    }
    return true;
}

}  // namespace

ErrorCode gamma_p_inverse(const BcdReal& a, const BcdReal& p, const Interruption& interruption, BcdReal& r) {
    r = BCD_INVALID;
    if (!bcd_is_finite(a) || !(a > BCD_ZERO)) return ERR_INVALID_INPUT;
    const BcdReal pv = plain_number(p);
    const bool on_p = pv < kOneHalf;
    // The upper quantile of p, from the small side: 1 - p is 1 for a p
    // below 1E-15, which has a finite quantile all the same.
    BcdReal z;
    normal_quantile(BCD_ZERO, BCD_ONE, on_p ? pv : BCD_ONE - pv, z);
    if (!bcd_is_finite(z)) return ERR_INVALID_INPUT;
    if (on_p) z = -z;
    const ErrorCode success = p > kOneHalf ? ERR_INEXACT : ERR_NONE;

    InterruptPoll poll(interruption);
    Search s{plain_number(a), on_p ? pv : BCD_ONE - pv, on_p, poll};
    s.lower.residual = pv;  // Q(a, 0) - (1 - p)
    const BcdReal c = BCD_ONE / (kNine * s.a);
    const BcdReal root = BCD_ONE - c - z * wp_sqrt(c);
    BcdReal x = s.a * (root * root * root);

    const Phase phase = newton(s, x);
    if (phase == Phase::kAborted) return ERR_USER_ABORT;
    if (phase == Phase::kGoOn) {
        if (!s.has_upper && !find_upper_end(s, x)) return ERR_USER_ABORT;
        if (!false_position(s, x)) return ERR_USER_ABORT;
    }
    r = x;
    return success;
}
