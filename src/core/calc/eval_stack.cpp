// The operand and operator stacks and the steps that make the value shown
// an operand and a completed result the new X.
#include "calc/entry.h"
#include "calc/evaluation.h"
#include "state/record_ops.h"
#include "decimal/bcd_arith.h"

namespace {

bool is_rpn(const CalcState& state) { return state.op_mode == MODE_RPN; }

}  // namespace

// An index outside the array, at either end, also reads as zero, so a bad value_top cannot lead to
// a read outside value_stack.
PackedReal value_stack_top(const CalcState& state) {
    if (state.value_top < 0 || state.value_top >= VALUE_STACK_SIZE) return PACKED_ZERO;
    return state.value_stack[state.value_top];
}

void push_value(CalcState& state, PackedReal v) {
    if (is_rpn(state)) {
        // The shift starts at T because each assignment overwrites a register that the one before
        // it has just copied. The old T is lost, and this branch cannot fail.
        state.reg_t = state.reg_z;
        state.reg_z = state.reg_y;
        state.reg_y = state.reg_x;
        state.reg_x = v;
        return;
    }
    if (state.value_top >= VALUE_STACK_SIZE - 1) {
        state.error = ERR_STACK;
        return;
    }
    // An index below -1 counts as empty, so that the increment below lands on slot 0.
    if (state.value_top < -1) state.value_top = -1;
    state.value_stack[++state.value_top] = v;
}

PackedReal pop_value(CalcState& state) {
    if (is_rpn(state)) {
        const PackedReal x = state.reg_x;
        state.reg_x = state.reg_y;
        state.reg_y = state.reg_z;
        // T keeps its value, so it now stands in both Z and T: 1, 2, 3, 4 in X, Y, Z, T becomes 2,
        // 3, 4, 4.
        state.reg_z = state.reg_t;
        return x;
    }
    const PackedReal v = value_stack_top(state);
    // Popping an empty stack yields zero and leaves the index at -1.
    if (state.value_top >= 0) --state.value_top;
    return v;
}

PackedReal peek_value(const CalcState& state) { return is_rpn(state) ? state.reg_x : value_stack_top(state); }

void push_op(CalcState& state, Operator op) {
    if (state.op_top >= OP_STACK_SIZE - 1) {
        state.error = ERR_STACK;
        return;
    }
    if (state.op_top < -1) state.op_top = -1;
    state.op_stack[++state.op_top] = operator_byte(op);
}

Operator pop_op(CalcState& state) {
    if (!op_pending(state)) {
        // An index out of range at either end is reset here, which also ends the loop in
        // calc_enter that pops while op_top is not negative.
        state.op_top = -1;
        return Operator::EQUALS;  // nothing pending: a code that is never pushed
    }
    return static_cast<Operator>(state.op_stack[state.op_top--]);
}

bool op_pending(const CalcState& state) { return state.op_top >= 0 && state.op_top < OP_STACK_SIZE; }

Operator top_op(const CalcState& state) {
    return op_pending(state) ? static_cast<Operator>(state.op_stack[state.op_top]) : Operator::EQUALS;
}

namespace {

// A keyed number beyond 9.99999999999E499 (the exponent's sign changed after
// its digits were checked) is an infinite result, never an operand.
bool keyed_number_overflows(CalcState& state) {
    if (state.entry_state != ENTRY_KEYING) return false;
    if (!packed_is_infinity(edit_value(state))) return false;
    state.error = ERR_INF_RESULT;
    return true;
}

}  // namespace

// On success outside RPN the shown value is on top of value_stack and entry_state is
// ENTRY_OPERAND. Callers must stop on false, because the calculation may already have been ended.
bool calc_enter(CalcState& state) {
    if (keyed_number_overflows(state)) {
        if (is_rpn(state)) state.entry_state = ENTRY_RESULT;
        else calc_finish(state);
        return false;
    }
    if (is_rpn(state)) {
        if (state.entry_state == ENTRY_KEYING) {
            const PackedReal v = edit_value(state);
            push_value(state, packed_is_invalid(v) ? PACKED_ZERO : v);
            state.entry_state = ENTRY_RESULT;
        } else if (state.entry_state == ENTRY_MENU_VALUE) {
            // A row without a value enters zero; a row with one leaves the registers and
            // entry_state as they are.
            if (packed_is_invalid(display_value(state, false))) {
                push_value(state, PACKED_ZERO);
                state.entry_state = ENTRY_RESULT;
            }
        }
        return true;
    }

    if (state.entry_state == ENTRY_OPERATOR) {
        // A second operator key replaces the first.
        while (state.op_top >= 0) {
            // Open parentheses above the operator go with it: with ADD and then OPEN stacked, OPEN
            // is popped, then ADD, and the loop stops. The left operand is still on value_stack
            // and becomes the current operand again.
            if (pop_op(state) != Operator::OPEN) break;
        }
    } else if (state.entry_state != ENTRY_OPERAND) {
        // In ENTRY_OPERAND the value is already on the stack, and pushing it again would duplicate
        // it.
        push_value(state, display_value(state, false));
        if (error_is_failure(state.error)) {
            // A full operand stack ends the calculation like any failure.
            calc_finish(state);
            return false;
        }
    }
    state.entry_state = ENTRY_OPERAND;
    if (state.value_top >= 0 && packed_is_invalid(value_stack_top(state))) {
        calc_finish(state);
        // The calculation is ended first, then a zero operand is pushed; recall_value relies on
        // that zero being there to pop.
        push_value(state, PACKED_ZERO);
        return false;
    }
    return true;
}

void calc_finish(CalcState& state) { state_end_calculation(state); }

// The result moves into X and the older registers move up one, losing T. The top of value_stack is
// read before calc_finish ends the calculation.
void calc_complete(CalcState& state) {
    state.reg_t = state.reg_z;
    state.reg_z = state.reg_y;
    state.reg_y = state.reg_x;
    state.reg_x = value_stack_top(state);
    calc_finish(state);
}

// Call this once the result has been pushed. Outside RPN, an operator still waiting keeps the
// result as an operand; with none left, the result becomes X.
void after_result(CalcState& state) {
    if (is_rpn(state)) {
        state.entry_state = ENTRY_RESULT;
    } else if (state.op_top < 0) {
        calc_complete(state);
    } else {
        state.entry_state = ENTRY_OPERAND;
    }
}

void enter(CalcState& state) {
    if (state.entry_state == ENTRY_KEYING) {
        calc_enter(state);
        return;
    }
    // When X is shown this duplicates it: X = 5 gives X = 5 and Y = 5. A number being keyed took
    // the branch above, where calc_enter pushes it just once.
    const PackedReal v = display_value(state, false);
    push_value(state, packed_is_invalid(v) ? PACKED_ZERO : v);
    state.entry_state = ENTRY_RESULT;
}

void roll_down(CalcState& state) {
    if (!calc_enter(state)) return;
    // The pop moves Y, Z and T down before the old X is stored in T: 1, 2, 3, 4 becomes 2, 3, 4,
    // 1.
    state.reg_t = pop_value(state);
}

void roll_up(CalcState& state) {
    if (!calc_enter(state)) return;
    // T is passed by value, so it is read before the push overwrites it: 1, 2, 3, 4 becomes 4, 1,
    // 2, 3.
    push_value(state, state.reg_t);
}

void swap_xy(CalcState& state) {
    if (!calc_enter(state)) return;
    const PackedReal x = state.reg_x;
    state.reg_x = state.reg_y;
    state.reg_y = x;
    state.entry_state = ENTRY_RESULT;
}

void recall_value(CalcState& state, PackedReal v) {
    if (!is_rpn(state)) {
        if (state.entry_state != ENTRY_OPERATOR) {
            // A false return without a failure means the shown value was invalid and a zero was
            // pushed for it; the pop below removes that zero, and the recall goes on.
            if (!calc_enter(state) && error_is_failure(state.error)) return;
            pop_value(state);  // the recalled value replaces the shown one
        }
        state.entry_state = ENTRY_OPERAND;
        push_value(state, v);
        return;
    }

    if (!calc_enter(state)) return;
    if (state.pending_arith != PENDING_ARITH_NONE) {
        // X is the left operand, so with X = 10 and a recalled 4, SUB gives 6. The pop leaves T
        // doubled, so the later push brings Y, Z and T back to what they were.
        const PackedReal x_word = pop_value(state);
        const BcdReal x = bcd_unpack(x_word);
        const BcdReal r = bcd_unpack(v);
        BcdReal result;
        ErrorCode status;
        switch (static_cast<Operator>(state.pending_arith)) {
            case Operator::ADD: status = bcd_add(x, r, result); break;
            case Operator::SUB: status = bcd_sub(x, r, result); break;
            case Operator::MUL: status = bcd_mul(x, r, result); break;
            case Operator::DIV: status = bcd_div(x, r, result); break;
            default:
                result = r;
                status = ERR_NONE;
                break;
        }
        // An infinite result counts as an error even when the arithmetic reported none; an invalid
        // result keeps the status it came with.
        if (!error_is_failure(status) && !bcd_is_finite(result) && result.kind != KIND_INVALID) {
            status = ERR_INF_RESULT;
        }
        state.error = status;
        if (error_is_failure(status)) {
            // Putting the old X back restores all four registers, and last_x is left alone.
            push_value(state, x_word);
            return;
        }
        state.last_x = x_word;
        v = bcd_pack(result);
    }
    state.entry_state = ENTRY_RESULT;
    push_value(state, v);
}
