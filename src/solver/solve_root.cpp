// solve_root: the phases in order, and the evaluation and progress steps
// they share.
#include "solver/solve_root.h"

#include "decimal/bcd_arith.h"
#include "solver_state.h"

namespace {

// Function values this large or this small are outside anything a caller
// can use: the first count as no value, the second as zero.
constexpr std::int32_t kNoValueExponent = 25000;
constexpr std::int32_t kZeroExponent = -24999;

void init_state(SolverState& s, SolverFunction function, SolverProgress progress, void* context, BcdReal& r1,
                BcdReal& r2) {
    s.slot[0] = {BCD_ZERO, BCD_ZERO};
    // Slots 1 to 5 start with the infinite f that solver_evaluate stores for a point without a
    // value, so none passes for an evaluated point.
    s.slot[1] = {SOLVER_FAR_LEFT, BCD_PLUS_INF};
    s.slot[2] = {BCD_ZERO, BCD_PLUS_INF};
    s.slot[3] = {BCD_ZERO, BCD_PLUS_INF};
    s.slot[4] = {BCD_ZERO, BCD_PLUS_INF};
    s.slot[5] = {SOLVER_FAR_RIGHT, BCD_PLUS_INF};
    s.slot[6] = {BCD_ZERO, BCD_ZERO};
    s.mirror = false;
    s.function = function;
    s.progress = progress;
    s.context = context;
    s.r1 = &r1;
    s.r2 = &r2;
    s.count = 0;
}

}  // namespace

// Fills p.f from p.x. Any result but SOLVER_GOING means the outputs are already written, so
// callers must return it at once.
int solver_evaluate(SolverState& s, SolverPoint& p) {
    if (!bcd_is_finite(p.x)) {
        p.f = BCD_PLUS_INF;
        return SOLVER_GOING;
    }
    s.function(p.x, s.context, p.f);
    if (!bcd_is_finite(p.f) || p.f.exponent >= kNoValueExponent) {
        p.f = BCD_PLUS_INF;
        return SOLVER_GOING;
    }
    // Must precede the zero test: an exponent of -25000 becomes zero and ends the solve as a root,
    // while -24999 is kept.
    if (p.f.exponent < kZeroExponent) p.f = BCD_ZERO;
    if (bcd_is_zero(p.f)) return solver_finish(s, p.x, p.x, ERR_NONE);
    if (p.f.kind == KIND_DATE) p.f.kind = KIND_POSITIVE;
    return SOLVER_GOING;
}

int solver_progress(SolverState& s) {
    if (s.progress == nullptr) return SOLVER_GOING;
    ++s.count;
    const SolverPoint& a = s.slot[PLACE_LEFT];
    const SolverPoint& b = s.slot[PLACE_RIGHT];
    // The callback expects x order, which the slots need not have; equal x keeps the left slot
    // first.
    const bool ordered = !bcd_less(b.x, a.x);
    const SolverPoint& low = ordered ? a : b;
    const SolverPoint& high = ordered ? b : a;
    // Any nonzero answer bypasses solver_finish, which is what leaves r1 and r2 untouched on an
    // abort.
    if (s.progress(low.x, high.x, low.f, high.f, s.context, s.count) != 0) return ERR_USER_ABORT;
    return SOLVER_GOING;
}

int solver_finish(SolverState& s, const BcdReal& r1, const BcdReal& r2, ErrorCode code) {
    // Both may alias slots; copy before writing.
    const BcdReal first = r1;
    const BcdReal second = r2;
    *s.r1 = first;
    *s.r2 = second;
    return code;
}

ErrorCode solve_root(const BcdReal& guess1, const BcdReal& guess2, SolverFunction function, SolverProgress progress,
                     void* context, BcdReal& r1, BcdReal& r2) {
    SolverState s;
    init_state(s, function, progress, context, r1, r2);
    int result = solver_start(s, guess1, guess2);
    // Each phase runs only if the one before left the search open. solver_flat may already report
    // SOLVER_BRACKETED, which skips solver_search and goes straight to solver_bracket.
    if (result == SOLVER_GOING) result = solver_flat(s);
    if (result == SOLVER_GOING) result = solver_search(s);
    if (result == SOLVER_BRACKETED) result = solver_bracket(s);
    // Only final codes arrive here, since SOLVER_GOING and SOLVER_BRACKETED have each been
    // consumed by a later phase.
    return static_cast<ErrorCode>(result);
}
