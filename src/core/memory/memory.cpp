/*
 * Recalls a memory, stores the shown value into one or combines the two, writing a memory only
 * once the result is known to be finite, so a failed operation leaves it as it was.
 */
#include "memory/memory.h"

#include "core/calc_state.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"

namespace {

ErrorCode combine(std::uint8_t op, const BcdReal& m, const BcdReal& x, BcdReal& r) {
    switch (static_cast<Operator>(op)) {
        case Operator::ADD: return bcd_add(m, x, r);
        case Operator::SUB: return bcd_sub(m, x, r);
        case Operator::MUL: return bcd_mul(m, x, r);
        case Operator::DIV: return bcd_div(m, x, r);
        default: r = x; return ERR_NONE;  // no register arithmetic: plain store
    }
}

}  // namespace

void memory_key(CalcState& state, int d) {
    if (d < 0 || d >= MEMORY_COUNT) return;
    // Recall is tested first, so it wins if both flags are set.
    if (flag_test(state, FLAG_RCL)) {
        recall_value(state, state.mem[d]);
        return;
    }
    if (!flag_test(state, FLAG_STO)) return;
    const BcdReal x = bcd_unpack(display_value(state, false));
    if (!bcd_is_finite(x)) return;
    if (state.pending_arith == PENDING_ARITH_NONE) {
        state.mem[d] = bcd_pack(x);
        return;
    }
    BcdReal r;
    // The memory is the left operand: 10 in memory and 4 shown leave 6 after SUB and 2.5 after
    // DIV.
    const ErrorCode status = combine(state.pending_arith, bcd_unpack(state.mem[d]), x, r);
    if (error_is_failure(status)) {
        state.error = status;
        return;
    }
    if (!bcd_is_finite(r)) {
        state.error = ERR_INF_RESULT;
        return;
    }
    state.mem[d] = bcd_pack(r);
}
