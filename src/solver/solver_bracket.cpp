// The fourth phase: f(A) and f(B) have opposite signs. The bracket closes
// by interpolation (secant, three-point or parabola root) with bisection
// whenever it fails to halve; a point without a value starts a search for
// the edges of the gap from both sides. When the bracket can no longer be
// split, the sign change is classified as a zero or a pole.
#include "decimal/bcd_arith.h"
#include "solver_arith.h"
#include "solver_state.h"

namespace {

constexpr BcdReal kTwo{KIND_POSITIVE, 0, 0, 0x02000000u};
constexpr int RESTART = -3;  // a new bracket was found beside a gap

// The end of {p, q} with the smaller |f| first.
int finish_smaller_first(SolverState& s, const SolverPoint& p, const SolverPoint& q, ErrorCode code) {
    const bool q_smaller = bcd_mag_less(q.f, p.f);
    return solver_finish(s, q_smaller ? q.x : p.x, q_smaller ? p.x : q.x, code);
}

// u / v > 2 (the value grew more than twofold).
bool grew(const BcdReal& u, const BcdReal& v) { return bcd_less(kTwo, wp_div(u, v)); }

int classify(SolverState& s) {
    bool pole = false;
    if (!solver_failed(s.O1().f) && grew(s.A().f, s.O1().f)) {
        pole = solver_failed(s.O5().f) || grew(s.B().f, s.O5().f);
    }
    return finish_smaller_first(s, s.A(), s.B(), pole ? ERR_POLE_FOUND : ERR_NONE);
}

// The next trial point inside the bracket, or false when it cannot be split.
bool next_point(SolverState& s, BcdReal& d) {
    if (!solver_midpoint(s.B().x, s.A().x, d)) return false;
    const BcdReal midpoint = d;
    if (!solver_shrink_test(s)) {
        const SolverPoint& a = s.A();
        const SolverPoint& b = s.B();
        const SolverPoint& o1 = s.O1();
        if (solver_failed(o1.f)) {
            // Secant, kept in working precision.
            bcd_sub_wp(b.x, wp_div(wp_mul(b.f, wp_sub(b.x, a.x)), wp_sub(b.f, a.f)), d);
        } else if (bcd_mag_less_equal(wp_sub(o1.x, a.x), wp_sub(o1.f, a.f)) && bcd_mag_less(a.f, o1.f)) {
            solver_three_point(o1, a, b, d);
        } else {
            const bool rising = solver_negative(s.slot[PLACE_LEFT].f);
            solver_parabola_root(o1, a, b, rising, d);
        }
        if (d.kind == KIND_INVALID) {
            d = midpoint;
        } else if (!solver_inside(s, a.x, d, b.x)) {
            // Just inside the end on the side where the point fell.
            const bool behind_a = solver_side(s, a.x, d, b.x) == SolverSide::AtOrBehindP;
            const BcdReal& end = behind_a ? a.x : b.x;
            if (!solver_nudge(behind_a ? b.x : a.x, end, d) || !solver_inside(s, a.x, d, b.x)) d = midpoint;
        }
    }
    solver_snap_to_zero(s.A().x, s.B().x, d);
    return true;
}

// T has no value although A and B have. Searches the edges of the gap from
// both sides by bisection, one step per side in turn; a sign change found on
// either side restarts the bracket there.
int gap(SolverState& s) {
    s.E6() = s.O5();
    s.O5() = s.B();
    s.E0() = s.O1();
    s.O1() = s.A();
    s.A() = s.T();
    s.B() = s.T();
    if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
    int exhausted_in_a_row = 0;
    while (exhausted_in_a_row < 2) {
        BcdReal m;
        if (solver_midpoint(s.O5().x, s.B().x, m)) {
            exhausted_in_a_row = 0;
            s.T().x = m;
            if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
            if (solver_failed(s.T().f)) {
                s.B() = s.T();
            } else if (solver_negative(s.T().f) != solver_negative(s.O5().f)) {
                s.O1() = s.B();
                s.A() = s.T();
                s.B() = s.O5();
                s.O5() = s.E6();
                return RESTART;
            } else {
                s.O5() = s.T();
            }
        } else {
            ++exhausted_in_a_row;
        }
        s.reverse();
    }
    return finish_smaller_first(s, s.O1(), s.O5(), ERR_GAP_FOUND);
}

}  // namespace

int solver_bracket(SolverState& s) {
    for (;;) {
        s.E0() = s.O1();
        s.E6() = s.O5();
        int result = SOLVER_GOING;
        while (result == SOLVER_GOING) {
            if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
            BcdReal d;
            if (!next_point(s, d)) return classify(s);
            s.T().x = d;
            if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
            if (solver_failed(s.T().f)) {
                result = gap(s);
                break;
            }
            // D replaces the end whose value has its sign.
            if (solver_negative(s.T().f) == solver_negative(s.B().f)) s.reverse();
            s.E0() = s.O1();
            s.O1() = s.A();
            s.A() = s.T();
        }
        if (result != RESTART) return result;
    }
}
