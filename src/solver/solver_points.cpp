// Trial points between and beyond known points: midpoints, one-unit steps,
// the side a point falls on, and the tests on bracket widths.
#include "decimal/bcd_arith.h"
#include "solver_arith.h"
#include "solver_state.h"

namespace {

bool is_infinity(const BcdReal& x) { return x.kind == KIND_PLUS_INF || x.kind == KIND_MINUS_INF; }

// -1, 0 or +1; infinities count by their sign, an invalid value as 0.
int sign_of(const BcdReal& x) {
    if (x.kind == KIND_INVALID || bcd_is_zero(x)) return 0;
    return x.kind < 0 ? -1 : 1;
}

// u lies strictly ahead of v in the search direction.
bool ahead(const SolverState& s, const BcdReal& u, const BcdReal& v) {
    return s.mirror ? bcd_less(u, v) : bcd_less(v, u);
}

}  // namespace

bool solver_midpoint(const BcdReal& a, const BcdReal& b, BcdReal& m) {
    BcdReal r;
    if (is_infinity(a) || is_infinity(b)) {
        // Toward an open end the search jumps to the largest finite value.
        r = BCD_MAX_REAL;
        if ((is_infinity(a) ? a : b).kind < 0) r.kind = KIND_NEGATIVE;
    } else if (bcd_is_zero(a) || bcd_is_zero(b)) {
        // Halving toward zero would take thousands of steps to reach the
        // smallest values; below 1E-10 the step is ten decades at a time.
        const BcdReal& other = bcd_is_zero(a) ? b : a;
        if (bcd_is_finite(other) && other.exponent < -10) {
            r = scaled_pow10(other, -10);
        } else {
            bcd_round12(bcd_half(other, r), r);
        }
    } else {
        const ErrorCode sum_status = bcd_add_wp(a, b, r);
        const ErrorCode half_status = bcd_half(r, r);
        bcd_round12(sum_status == ERR_INEXACT || half_status == ERR_INEXACT ? ERR_INEXACT : ERR_NONE, r);
    }
    // Strictly between the ends: with rounded ends that is "differs from
    // both"; an unrounded end can make the rounded midpoint fall outside.
    const bool splittable = bcd_less(a, b) ? bcd_less(a, r) && bcd_less(r, b) : bcd_less(b, r) && bcd_less(r, a);
    m = r;
    return splittable;
}

bool solver_nudge(const BcdReal& target, const BcdReal& from, BcdReal& m) {
    const BcdReal start = from;
    const BcdReal goal = target;
    m = start;
    if (bcd_equal(start, goal)) return false;
    bcd_next_toward(m, bcd_less(start, goal));
    return bcd_not_equal(m, goal);
}

SolverSide solver_side(const SolverState& s, const BcdReal& p, const BcdReal& d, const BcdReal& q) {
    if (!ahead(s, d, p)) return SolverSide::AtOrBehindP;
    return ahead(s, q, d) ? SolverSide::Inside : SolverSide::AtOrBeyondQ;
}

void solver_snap_to_zero(const BcdReal& e1, const BcdReal& e2, BcdReal& d) {
    if (sign_of(e1) * sign_of(e2) < 0 && bcd_is_finite(d) && d.exponent < -10) d = BCD_ZERO;
}

bool solver_shrink_test(SolverState& s) {
    const BcdReal earlier = wp_abs(wp_sub(s.E0().x, s.B().x));
    const BcdReal outer = wp_sub(s.slot[PLACE_FAR_RIGHT].x, s.slot[PLACE_FAR_LEFT].x);
    BcdReal smaller;
    bcd_min(earlier, outer, smaller);
    if (!bcd_is_finite(smaller)) return false;
    BcdReal twice_width;
    bcd_double(wp_sub(s.slot[PLACE_RIGHT].x, s.slot[PLACE_LEFT].x), twice_width);
    return bcd_less(smaller, twice_width);
}
