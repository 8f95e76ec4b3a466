// The third phase: with both points on the same side of zero, look for a
// sign change by secant steps away from the worse point, and when a step
// does not improve, by parabola-vertex steps inside the searched interval.
// Ends bracketed, or with a run-away search or an extremum of |f|.
#include "decimal/bcd_arith.h"
#include "solver_arith.h"
#include "solver_state.h"

namespace {

constexpr BcdReal kFifty{KIND_POSITIVE, 1, 0, 0x05000000u};
constexpr BcdReal kRunAway{KIND_POSITIVE, 498, 0x99999000u, 0x09999999u};  // 9.99999999999E498
constexpr int kRounds = 10;

// The final step: |f| has a minimum that is not a zero, or the search ran
// away toward the largest numbers.
int give_up(SolverState& s) {
    if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
    const bool ran_away = bcd_mag_less_equal(kRunAway, s.B().x);
    return solver_finish(s, s.slot[PLACE_LEFT].x, s.slot[PLACE_RIGHT].x,
                         ran_away ? ERR_NO_SOLUTION_FOUND : ERR_EXTREMUM_FOUND);
}

// The secant through A and B continued beyond B, at most 50 times the last
// step: D = B - r (A - B) with r = min(50, f(B) / (f(A) - f(B))).
BcdReal secant_beyond_b(SolverState& s) {
    const BcdReal ratio = wp_div(s.B().f, wp_sub(s.A().f, s.B().f));
    BcdReal r;
    bcd_min(kFifty, ratio, r);
    return rounded_sub(s.B().x, wp_mul(r, wp_sub(s.A().x, s.B().x)));
}

// Puts d strictly between B and O5; false when there is no room.
bool place(SolverState& s, BcdReal& d) {
    const SolverSide side = solver_side(s, s.B().x, d, s.O5().x);
    if (side == SolverSide::AtOrBeyondQ) {
        if (!solver_midpoint(s.O5().x, s.B().x, d)) return false;
    } else if (side == SolverSide::AtOrBehindP) {
        // A small step from B toward O5, relative to B's size.
        const BcdReal& b = s.B().x;
        BcdReal step = b.exponent - 5 < -499 ? BCD_ZERO : BcdReal{KIND_POSITIVE, b.exponent - 5, 0, 0x01000000u};
        if (bcd_less(s.O5().x, b)) bcd_negate(step, step);
        bcd_round12(bcd_add_wp(b, step, d), d);
        if (!solver_inside(s, b, d, s.O5().x) || bcd_is_zero(b)) {
            if (!solver_nudge(s.O5().x, b, d)) return false;
        }
    }
    solver_snap_to_zero(s.O5().x, s.B().x, d);
    return true;
}

// |u| <= |v| * 10^-6, the product taken as zero below the rounded range.
bool within_millionth(const BcdReal& u, const BcdReal& v) { return bcd_mag_less_equal(u, scaled_pow10(v, -6)); }

// Where the next pass of the loop starts.
enum class Next { Secant, Place, Round };

}  // namespace

int solver_search(SolverState& s) {
    bool reflected = false;
    Next next = Next::Secant;
    BcdReal d = BCD_ZERO;
    int n = kRounds;
    for (;;) {
        if (next == Next::Secant) {
            if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
            s.O1() = s.A();
            d = secant_beyond_b(s);
            next = Next::Place;
        }
        if (next == Next::Place) {
            if (!place(s, d)) return give_up(s);
            n = kRounds;
            next = Next::Round;
        }
        // One round: a. evaluate, moving back toward B past missing values.
        s.T().x = d;
        if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
        while (solver_failed(s.T().f)) {
            s.O5() = s.T();
            if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
            if (!solver_midpoint(s.O5().x, s.B().x, d)) return give_up(s);
            solver_snap_to_zero(s.O5().x, s.B().x, d);
            s.T().x = d;
            if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
        }
        // b, c. A sign change or an improvement moves B.
        if (solver_negative(s.T().f) != solver_negative(s.B().f)) {
            s.A() = s.B();
            s.B() = s.T();
            return SOLVER_BRACKETED;
        }
        if (bcd_mag_less(s.T().f, s.B().f)) {
            s.A() = s.B();
            s.B() = s.T();
            next = Next::Secant;
            continue;
        }
        // d. A step too short to tell: try the point mirrored through B once.
        if (!reflected) {
            reflected = true;
            if (within_millionth(wp_sub(s.T().x, s.B().x), s.B().x)) {
                bcd_round12(bcd_sub_wp(wp_add(s.B().x, s.B().x), s.A().x, d), d);
                next = Next::Place;
                continue;
            }
        }
        // e. The point bounds the search from now on.
        s.O5() = s.T();
        if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
        // f. The next point: every tenth round a bisection, else the vertex
        // of the parabola through A, B and the last point.
        if (n == 1) {
            const BcdReal& larger = bcd_mag_less(s.A().x, s.B().x) ? s.B().x : s.A().x;
            if (bcd_mag_less(wp_sub(s.A().x, s.T().x), scaled_pow10(larger, -2))) return give_up(s);
            const bool a_farther = bcd_mag_less(wp_sub(s.B().x, s.T().x), wp_sub(s.A().x, s.B().x));
            solver_midpoint(s.B().x, a_farther ? s.A().x : s.T().x, d);
        } else {
            solver_parabola_vertex(s.A(), s.B(), s.T(), d);
        }
        // g. Keep it inside the searched interval.
        if (!solver_inside(s, s.A().x, d, s.O5().x)) {
            if (!solver_midpoint(s.O5().x, s.A().x, d)) return give_up(s);
        }
        if (bcd_not_equal(d, s.B().x)) {
            // h. A point on A's side of B: search from B toward A instead.
            if (solver_side(s, s.B().x, d, s.O5().x) == SolverSide::AtOrBehindP) {
                s.A() = s.B();
                s.B() = s.O5();
                s.reverse();
            }
        } else {
            // i. The vertex is B itself.
            BcdReal m;
            if (solver_nudge(s.O5().x, s.B().x, m)) {
                s.O1() = s.A();
                s.A() = s.B();
                s.B() = s.T();
                reflected = false;
                s.reverse();
                if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
                next = Next::Secant;
                continue;
            }
            if (!solver_midpoint(s.B().x, s.A().x, d)) return give_up(s);
        }
        // The tenth round's bisection ends the search.
        if (--n == 0) return give_up(s);
    }
}
