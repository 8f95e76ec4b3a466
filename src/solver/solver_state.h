#pragma once
// The working record of one solve_root call and the steps its phases share.
//
// Seven points, each an abscissa and a function value. The search is written
// for one direction; the mirror flag turns it around without moving data:
// logical slot i is physical slot i, or 6 - i when mirrored. Physically slot
// 2 lies left of slot 4, slot 1 left of both and slot 5 right of both.
#include "decimal/bcd_real.h"
#include "solver/solve_root.h"

struct SolverPoint {
    BcdReal x;
    BcdReal f;  // KIND_PLUS_INF marks a point where the function has no value
};

// Logical roles.
enum SolverRole : int {
    ROLE_E0 = 0,  // remembered outer point of an earlier bracket
    ROLE_O1 = 1,  // outer point behind A (the previous A)
    ROLE_A = 2,  // previous point; one end of the bracket
    ROLE_T = 3,  // trial point (its own mirror)
    ROLE_B = 4,  // best point so far; the other end of the bracket
    ROLE_O5 = 5,  // outer bound beyond B in the search direction
    ROLE_E6 = 6,  // remembered outer point on the other side
};

// Physical slots, for the places that mean positions rather than roles.
enum SolverPlace : int {
    PLACE_FAR_LEFT = 1,
    PLACE_LEFT = 2,
    PLACE_RIGHT = 4,
    PLACE_FAR_RIGHT = 5,
};

struct SolverState {
    SolverPoint slot[7];
    bool mirror;
    SolverFunction function;
    SolverProgress progress;
    void* context;
    BcdReal* r1;
    BcdReal* r2;
    int count;  // progress calls so far

    SolverPoint& at(int role) { return slot[mirror ? 6 - role : role]; }
    SolverPoint& A() { return at(ROLE_A); }
    SolverPoint& B() { return at(ROLE_B); }
    SolverPoint& T() { return slot[ROLE_T]; }
    SolverPoint& O1() { return at(ROLE_O1); }
    SolverPoint& O5() { return at(ROLE_O5); }
    SolverPoint& E0() { return at(ROLE_E0); }
    SolverPoint& E6() { return at(ROLE_E6); }
    void reverse() { mirror = !mirror; }
};

// Flow between the steps: an ErrorCode (>= 0) ends the solve with the
// outputs already written (or untouched for ERR_USER_ABORT); the negative
// values say how to go on.
constexpr int SOLVER_GOING = -1;
constexpr int SOLVER_BRACKETED = -2;  // a sign change lies between A and B

// The x of physical slots 1 and 5 at the start: infinities that carry the
// largest finite digits.
constexpr BcdReal SOLVER_FAR_LEFT{KIND_MINUS_INF, 499, 0x99999000u, 0x09999999u};
constexpr BcdReal SOLVER_FAR_RIGHT{KIND_PLUS_INF, 499, 0x99999000u, 0x09999999u};

inline bool solver_failed(const BcdReal& f) { return f.kind == KIND_PLUS_INF; }
// Signs of nonzero values (function values are never zero once stored).
inline bool solver_negative(const BcdReal& v) { return v.kind < 0; }

// f(p.x) into p.f, a missing value stored as +inf. A zero ends the solve:
// both outputs get p.x and the result is ERR_NONE.
int solver_evaluate(SolverState& s, SolverPoint& p);
// One progress call (skipped without a callback): ERR_USER_ABORT or GOING.
int solver_progress(SolverState& s);
// Writes the outputs and returns code.
int solver_finish(SolverState& s, const BcdReal& r1, const BcdReal& r2, ErrorCode code);

// --- points (solver_points.cpp) ---
// The midpoint of a and b; true when it lies strictly between them
// (splittable).
bool solver_midpoint(const BcdReal& a, const BcdReal& b, BcdReal& m);
// m = from moved one unit in its 12th digit toward target; true when m still
// differs from target.
bool solver_nudge(const BcdReal& target, const BcdReal& from, BcdReal& m);

enum class SolverSide { Inside, AtOrBehindP, AtOrBeyondQ };
// Where d lies relative to p and q, p behind q in the search direction.
SolverSide solver_side(const SolverState& s, const BcdReal& p, const BcdReal& d, const BcdReal& q);
inline bool solver_inside(const SolverState& s, const BcdReal& p, const BcdReal& d, const BcdReal& q) {
    return solver_side(s, p, d, q) == SolverSide::Inside;
}
// d becomes 0 when e1 and e2 lie on opposite sides of zero and d's exponent
// is below -10.
void solver_snap_to_zero(const BcdReal& e1, const BcdReal& e2, BcdReal& d);
// True when the bracket did not at least halve against an earlier one.
bool solver_shrink_test(SolverState& s);

// --- trial points from three points (solver_interpolate.cpp), rounded ---
void solver_three_point(const SolverPoint& o1, const SolverPoint& a, const SolverPoint& b, BcdReal& d);
// rising: f is negative at the bracket's left end and positive at its right.
void solver_parabola_root(const SolverPoint& o1, const SolverPoint& a, const SolverPoint& b, bool rising, BcdReal& d);
void solver_parabola_vertex(const SolverPoint& a, const SolverPoint& b, const SolverPoint& c, BcdReal& d);

// --- phases ---
int solver_start(SolverState& s, const BcdReal& guess1, const BcdReal& guess2);  // phase 1
int solver_flat(SolverState& s);  // phase 2, then orients B and tests the sign
int solver_search(SolverState& s);  // phase 3: GOING never; BRACKETED or a code
int solver_bracket(SolverState& s);  // phase 4 with gaps and the classification
