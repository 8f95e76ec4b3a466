// X for a given Y under the quadratic model: a root of a·X² + b·X + c - Y,
// found by the root solver from the guesses 0 and 0; its progress checks
// poll the caller's interruption.
#include "decimal/bcd_arith.h"
#include "reg_predict_common.h"
#include "solver/solve_root.h"

namespace {

struct Quadratic {
    const RegCoefficients* k;
    const BcdReal* y;
    const Interruption* interrupt;
};

void residual(const BcdReal& x, void* context, BcdReal& f) {
    const Quadratic& q = *static_cast<const Quadratic*>(context);
    bcd_mul_wp(q.k->a, x, f);
    bcd_add_wp(f, q.k->b, f);
    bcd_mul_wp(f, x, f);
    bcd_add_wp(f, q.k->c, f);
    bcd_sub_wp(f, *q.y, f);
}

int progress(const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&, void* context, int count) {
    const Quadratic& q = *static_cast<const Quadratic*>(context);
    return q.interrupt->stop_requested(count) ? 1 : 0;
}

}  // namespace

ErrorCode reg_quadratic_x(const RegCoefficients& k, const BcdReal& y, const Interruption& interrupt, BcdReal& x) {
    Quadratic q{&k, &y, &interrupt};
    BcdReal r1 = BCD_ZERO, r2 = BCD_ZERO;
    const ErrorCode e = solve_root(BCD_ZERO, BCD_ZERO, residual, progress, &q, r1, r2);
    return reg_finish(e, r1, x);
}
