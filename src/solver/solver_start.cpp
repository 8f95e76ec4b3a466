// The first two phases: evaluate the guesses (moving a guess without a
// function value toward the other), then leave any flat region where both
// points have the same function value.
#include "decimal/bcd_arith.h"
#include "solver_arith.h"
#include "solver_state.h"

namespace {

// Equal guesses: the second moves by one in its 7th significant digit (D8),
// or becomes 1 when it is zero.
void separate(BcdReal& second) {
    if (bcd_is_zero(second)) {
        second = BCD_ONE;
        return;
    }
    if ((second.hi & 0xFu) == 0) {
        second.hi += 1;
    } else {
        second.hi -= 1;
    }
}

int bad_guesses(SolverState& s) {
    return solver_finish(s, s.slot[PLACE_LEFT].x, s.slot[PLACE_RIGHT].x, ERR_BAD_GUESSES);
}

// B + 100 (B - A), rounded: a far step outward from B.
BcdReal far_step(SolverState& s) {
    BcdReal r = wp_mul(wp_sub(s.B().x, s.A().x), BcdReal{KIND_POSITIVE, 2, 0, 0x01000000u});
    bcd_round12(bcd_add_wp(s.B().x, r, r), r);
    return r;
}

constexpr int NEW_B = -4;  // a valid point became B
constexpr int NEW_O5 = -5;  // a failed point became O5
constexpr int OUTSIDE = -6;  // the point lay outside: nothing was evaluated

// Evaluates d when it lies strictly between B and O5: a failed value makes
// it O5, a valid one makes it B and turns the search around unless the
// remembered outer point E0 has no value.
int probe(SolverState& s, const BcdReal& d) {
    if (!solver_inside(s, s.B().x, d, s.O5().x)) return OUTSIDE;
    s.T().x = d;
    if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
    if (solver_failed(s.T().f)) {
        s.O5() = s.T();
        return NEW_O5;
    }
    s.B() = s.T();
    if (!solver_failed(s.E0().f)) s.reverse();
    return NEW_B;
}

int constant_function(SolverState& s) {
    BcdReal r1 = SOLVER_FAR_LEFT;
    BcdReal r2 = SOLVER_FAR_RIGHT;
    return solver_finish(s, r1, r2, ERR_CONSTANT_FUNCTION);
}

// Both ends of the flat stretch are bounded where the function stops having
// a value. Returns GOING when a bisection found a valid point (it is B),
// NEW_B when a far step did, or an end code.
int constant_step(SolverState& s) {
    int idle_rounds = 0;  // rounds in a row that evaluated nothing
    for (;;) {
        if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
        BcdReal m;
        if (solver_midpoint(s.O5().x, s.B().x, m)) {
            idle_rounds = 0;
            s.T().x = m;
            if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
            if (!solver_failed(s.T().f)) {
                s.B() = s.T();
                return SOLVER_GOING;
            }
            s.O5() = s.T();
            continue;
        }
        // Both sides exhausted without a new value: nothing is left to try.
        // Without the count of idle rounds a function constant between two
        // regions without a value would turn from one exhausted side to the
        // other for ever.
        if (!solver_failed(s.E0().f) || ++idle_rounds == 2) return constant_function(s);
        s.E6() = s.O5();
        s.reverse();
        const int result = probe(s, far_step(s));
        if (result == NEW_B || result >= 0) return result;
        if (result == NEW_O5) idle_rounds = 0;
    }
}

}  // namespace

int solver_start(SolverState& s, const BcdReal& guess1, const BcdReal& guess2) {
    BcdReal first = guess1;
    BcdReal second = guess2;
    if (bcd_equal(first, second)) separate(second);
    if (bcd_less(second, first)) {
        const BcdReal t = first;
        first = second;
        second = t;
    }
    s.slot[PLACE_LEFT].x = first;
    s.slot[PLACE_RIGHT].x = second;
    if (const int e = solver_evaluate(s, s.slot[PLACE_LEFT]); e != SOLVER_GOING) return e;
    if (const int e = solver_evaluate(s, s.slot[PLACE_RIGHT]); e != SOLVER_GOING) return e;
    if (solver_failed(s.slot[PLACE_LEFT].f) && solver_failed(s.slot[PLACE_RIGHT].f)) return bad_guesses(s);
    if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
    // A is the guess with a value; B moves toward it until it has one too.
    if (solver_failed(s.slot[PLACE_LEFT].f)) s.mirror = true;
    if (!solver_failed(s.B().f)) return SOLVER_GOING;
    do {
        if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
        s.O5() = s.B();
        BcdReal m;
        if (!solver_midpoint(s.B().x, s.A().x, m)) break;
        s.T().x = m;
        if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
        s.B() = s.T();
    } while (solver_failed(s.B().f));
    s.E6() = s.O5();
    if (!solver_failed(s.B().f)) return SOLVER_GOING;
    // No value between the guesses: try just behind A instead.
    BcdReal m;
    if (!solver_nudge(s.O1().x, s.A().x, m)) return bad_guesses(s);
    s.T().x = m;
    if (const int e = solver_evaluate(s, s.T()); e != SOLVER_GOING) return e;
    s.B() = s.A();
    s.A() = s.T();
    if (solver_failed(s.A().f)) return bad_guesses(s);
    return SOLVER_GOING;
}

int solver_flat(SolverState& s) {
    while (bcd_equal(s.B().f, s.A().f)) {
        if (const int e = solver_progress(s); e != SOLVER_GOING) return e;
        int result = probe(s, far_step(s));
        BcdReal m;
        while (result == NEW_O5 || result == OUTSIDE) {
            if (!solver_midpoint(s.O5().x, s.B().x, m)) break;
            result = probe(s, m);
            if (result == OUTSIDE) break;  // only if the ends are out of order
        }
        if (result >= 0) return result;
        if (result == NEW_B) continue;
        result = constant_step(s);
        if (result >= 0) return result;
        if (result == NEW_B) continue;
        s.E6() = s.O5();
        s.reverse();
    }
    // B is the point with the smaller |f|.
    if (bcd_mag_less_equal(s.A().f, s.B().f)) s.reverse();
    if (solver_negative(s.A().f) != solver_negative(s.B().f)) return SOLVER_BRACKETED;
    return SOLVER_GOING;
}
