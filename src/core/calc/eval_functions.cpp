// The one-operand function keys.
#include "decimal/bcd_status.h"
#include "calc/evaluation.h"
#include "calc/factorial.h"
#include "decimal/bcd_math.h"

namespace {

// The function's result and status; for the marked functions of the
// keyboard only some report their status (sine and cosine never fail).
ErrorCode compute(const CalcState& state, Function function, const BcdReal& x, BcdReal& r) {
    const AngleMode angle = state.angle_mode == 0 ? ANGLE_RADIANS : ANGLE_DEGREES;
    switch (function) {
        case Function::RECIPROCAL: return bcd_div(BCD_ONE, x, r);
        // The status is dropped for sine and cosine, while the tangent passes its own on.
        case Function::SIN: bcd_round12(bcd_sin(x, angle, r), r); return ERR_NONE;
        case Function::COS: bcd_round12(bcd_cos(x, angle, r), r); return ERR_NONE;
        case Function::TAN: return bcd_round12(bcd_tan(x, angle, r), r);
        case Function::SQUARE: return bcd_mul(x, x, r);
        case Function::SQRT: return bcd_sqrt(x, r);
        case Function::LN: return bcd_round12(bcd_ln(x, r), r);
        case Function::EXP: return bcd_round12(bcd_exp(x, r), r);
        case Function::FACTORIAL: return factorial(x, r);
        case Function::NEGATE:
            bcd_negate(x, r);  // a date becomes an ordinary number; zero stays zero
            return ERR_NONE;
        case Function::RND: {
            const int decimals = fix_digits_get(state);
            // A negative count of decimals means there is no fixed number to round to, so x passes
            // unchanged.
            if (decimals >= 0) bcd_round_digits(x, decimals, 0, r);
            else r = x;
            return ERR_NONE;
        }
        default: r = x; return ERR_NONE;
    }
}

}  // namespace

void apply_function(CalcState& state, Function function) {
    // Nothing has been popped yet, so an entry that cannot be completed leaves without touching
    // the operand here.
    if (!calc_enter(state)) return;
    const PackedReal v = pop_value(state);
    const BcdReal x = bcd_unpack(v);
    BcdReal result;
    // compute fills result through its reference before the check for infinity looks at it.
    const ErrorCode status = status_check_infinity(compute(state, function, x, result), result);
    state.error = status;

    if (state.op_mode == MODE_RPN) {
        if (error_is_failure(status)) {
            // A failure in RPN gives the operand back and leaves last_x alone.
            push_value(state, v);
            return;
        }
        // A sign change does not replace last_x, so the operand of the previous function stays
        // there.
        if (function != Function::NEGATE) state.last_x = v;
        push_value(state, bcd_pack(result));
    } else {
        if (error_is_failure(status)) {
            // Outside RPN the operand is not restored: a failure ends the whole calculation.
            calc_finish(state);
            return;
        }
        push_value(state, bcd_pack(result));
    }
    // Reached in both modes, but only after a result has been pushed.
    after_result(state);
}
