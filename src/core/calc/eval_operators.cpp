// Two-operand operators with the precedence tables of algebraic and chain
// modes, and the % key.
#include "decimal/bcd_status.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_factorial.h"
#include "decimal/bcd_math.h"

namespace {

// Indexed by operator code: + - nCr nPr x / y^x = ( ) and the six comparisons.
constexpr std::int8_t ALGEBRAIC_PRECEDENCE[OPERATOR_COUNT] = {2, 2, 4, 4, 3, 3, 5, -2, -1, 0, 1, 1, 1, 1, 1, 1};
// Equal precedence makes chain mode work from left to right: 2 + 3 x 4 gives 20 here and 14 with
// the algebraic table. The values below 1 are the same in both tables, so parentheses and "=" work
// alike.
constexpr std::int8_t CHAIN_PRECEDENCE[OPERATOR_COUNT] = {1, 1, 1, 1, 1, 1, 1, -2, -1, 0, 1, 1, 1, 1, 1, 1};

int precedence(const CalcState& state, Operator op) {
    const int code = operator_byte(op);
    // Must come before the lookup, which would otherwise read past the end of the table.
    if (code >= OPERATOR_COUNT) return -2;
    return state.op_mode == MODE_ALGEBRAIC ? ALGEBRAIC_PRECEDENCE[code] : CHAIN_PRECEDENCE[code];
}

// Depends on the six comparisons being consecutive in Operator, from LE to NE.
bool is_comparison(Operator op) { return op >= Operator::LE && op <= Operator::NE; }

bool compare(Operator op, const BcdReal& l, const BcdReal& r) {
    switch (op) {
        case Operator::LE: return bcd_less_equal(l, r);
        case Operator::LT: return bcd_less(l, r);
        // Greater-than tests are the less-than ones with the operands swapped.
        case Operator::GE: return bcd_less_equal(r, l);
        case Operator::GT: return bcd_less(r, l);
        case Operator::EQ: return bcd_equal(l, r);
        default: return bcd_not_equal(l, r);
    }
}

// The result of operator op on l and r with its status; an infinity
// without an error reported becomes ERR_INF_RESULT.
ErrorCode operate(Operator op, const BcdReal& l, const BcdReal& r, BcdReal& result) {
    ErrorCode status = ERR_NONE;
    switch (op) {
        case Operator::ADD: status = bcd_add(l, r, result); break;
        case Operator::SUB: status = bcd_sub(l, r, result); break;
        case Operator::NCR: status = bcd_combinations(l, r, result); break;
        case Operator::NPR: status = bcd_permutations(l, r, result); break;
        case Operator::MUL: status = bcd_mul(l, r, result); break;
        case Operator::DIV: status = bcd_div(l, r, result); break;
        case Operator::POW: status = bcd_round12(bcd_pow(l, r, result), result); break;
        default:
            if (is_comparison(op)) {
                result = compare(op, l, r) ? BCD_ONE : BCD_ZERO;
            } else {
                result = BCD_INVALID;  // "=", "(" and ")" are never computed
            }
            break;
    }
    return status_check_infinity(status, result);
}

void apply_operator_rpn(CalcState& state, Operator op) {
    if (!calc_enter(state)) return;
    // Refuses "=", "(" and ")" before anything is popped, so the stack keeps its operands.
    if (op > Operator::POW && !is_comparison(op)) return;
    // The right operand is on top and comes off first.
    const PackedReal r_word = pop_value(state);
    const PackedReal l_word = pop_value(state);
    const BcdReal l = bcd_unpack(l_word);
    const BcdReal r = bcd_unpack(r_word);
    // A comparison keeps its operands: with 3 and 5 on the stack, LT leaves 3, 5 and 1.
    if (is_comparison(op)) {
        push_value(state, l_word);
        push_value(state, r_word);
    }
    BcdReal result;
    const ErrorCode status = operate(op, l, r, result);
    state.error = status;
    if (error_is_failure(status)) {
        // The operands of a comparison are already back; pushing them here again would duplicate
        // them.
        if (!is_comparison(op)) {
            push_value(state, l_word);
            push_value(state, r_word);
        }
        return;
    }
    state.last_x = r_word;
    push_value(state, bcd_pack(result));
}

}  // namespace

void apply_operator(CalcState& state, Operator op) {
    if (state.op_mode == MODE_RPN) {
        apply_operator_rpn(state, op);
        return;
    }
    if (!calc_enter(state)) return;

    const int own = precedence(state, op);
    // Runs the waiting operators that bind at least as tightly as the new one, so equal ones go
    // from left to right: 2 ^ 3 ^ 2 is 64. In algebraic 2 + 3 x 4 the x (3) leaves the + (2)
    // waiting; "=" (-2) then computes 12 and 14. "(" (-1) stops every operator but "=", which
    // keeps the work inside the parentheses.
    while (op_pending(state) && precedence(state, top_op(state)) >= own) {
        const Operator pending = pop_op(state);
        if (pending == Operator::OPEN) continue;  // only "=" gets here: it closes it silently
        const BcdReal r = bcd_unpack(pop_value(state));
        const BcdReal l = bcd_unpack(pop_value(state));
        BcdReal result;
        const ErrorCode status = operate(pending, l, r, result);
        state.error = status;
        if (error_is_failure(status)) {
            calc_finish(state);
            return;
        }
        push_value(state, bcd_pack(result));
    }

    if (op == Operator::CLOSE) {
        // The loop has computed everything back to the matching "(", so that is either on top now
        // or absent. The test for a pending operator comes first so that an empty stack is not
        // popped.
        if (op_pending(state) && pop_op(state) == Operator::OPEN) return;
        calc_finish(state);
        state.error = ERR_PARENTHESIS;
        return;
    }
    if (op == Operator::EQUALS) {
        calc_complete(state);
        return;
    }
    push_op(state, op);
    // push_op reports a full stack through state.error; failures of the loop above have already
    // returned.
    if (error_is_failure(state.error)) {
        // A full operator stack ends the calculation like any failure.
        calc_finish(state);
        return;
    }
    // In this state edit_clear does not finish the calculation, so the next number keyed becomes
    // the right operand.
    state.entry_state = ENTRY_OPERATOR;
}

void percent(CalcState& state) {
    if (!calc_enter(state)) return;
    static const BcdReal hundred{KIND_POSITIVE, 2, 0, 0x01000000u};

    const PackedReal x_word = pop_value(state);
    const BcdReal x = bcd_unpack(x_word);
    BcdReal result;
    ErrorCode status;

    if (state.op_mode == MODE_RPN) {
        // X becomes that percentage of Y; Y stays.
        const BcdReal y = bcd_unpack(peek_value(state));
        BcdReal fraction;
        status = bcd_div_wp(x, hundred, fraction);
        status = status_chain(status, bcd_mul_wp(y, fraction, result));
        // The steps before this use the _wp routines, and rounding comes once, on the final
        // result.
        status = status_round(status, result);
        state.error = status;
        if (error_is_failure(status)) {
            // Only X goes back, since Y never left the stack.
            push_value(state, x_word);
            return;
        }
        push_value(state, bcd_pack(result));
        return;
    }

    const Operator pending = top_op(state);
    if (op_pending(state) && (pending == Operator::ADD || pending == Operator::SUB)) {
        // 200 + 5 % finishes the addition: 200 + 200 * 5 / 100.
        pop_op(state);
        // The left operand is the total so far: in 100 + 200 + 5 % the second + has already made
        // 300, so the result is 315.
        const BcdReal l = bcd_unpack(pop_value(state));
        BcdReal t;
        status = bcd_mul_wp(l, x, t);
        status = status_chain(status, bcd_div_wp(t, hundred, t));
        // Subtraction is done by adding the negated share: 200 - 5 % is 200 + (-10) = 190.
        if (pending == Operator::SUB) status = status_chain(status, bcd_negate(t, t));
        status = status_chain(status, bcd_add_wp(l, t, result));
    } else {
        // Without a pending + or - the value is just divided, and a waiting operator stays: 200 x
        // 5 % leaves 0.05 as the right operand of x.
        status = bcd_div_wp(x, hundred, result);
    }
    status = status_round(status, result);
    state.error = status;
    if (error_is_failure(status)) {
        calc_finish(state);
        return;
    }
    push_value(state, bcd_pack(result));
    after_result(state);
}
