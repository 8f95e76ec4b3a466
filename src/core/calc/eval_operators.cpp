// Two-operand operators with the precedence tables of algebraic and chain
// modes, and the % key.
#include "decimal/bcd_status.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_factorial.h"
#include "decimal/bcd_math.h"

namespace {

constexpr int OPERATOR_COUNT = 16;

// Indexed by operator code: + - nCr nPr x / y^x = ( ) and the six comparisons.
constexpr std::int8_t ALGEBRAIC_PRECEDENCE[OPERATOR_COUNT] = {2, 2, 4, 4, 3, 3, 5, -2,
                                                              -1, 0, 1, 1, 1, 1, 1, 1};
constexpr std::int8_t CHAIN_PRECEDENCE[OPERATOR_COUNT] = {1, 1, 1, 1, 1, 1, 1, -2,
                                                          -1, 0, 1, 1, 1, 1, 1, 1};

int precedence(const CalcState& state, int code) {
    if (code < 0 || code >= OPERATOR_COUNT) return -2;
    return state.op_mode == MODE_ALGEBRAIC ? ALGEBRAIC_PRECEDENCE[code] : CHAIN_PRECEDENCE[code];
}

bool is_comparison(int code) { return code >= OP_LE && code <= OP_NE; }

bool compare(int code, const BcdReal& l, const BcdReal& r) {
    switch (code) {
        case OP_LE: return bcd_less_equal(l, r);
        case OP_LT: return bcd_less(l, r);
        case OP_GE: return bcd_less_equal(r, l);
        case OP_GT: return bcd_less(r, l);
        case OP_EQ: return bcd_equal(l, r);
        default: return bcd_not_equal(l, r);
    }
}

// The result of operator `code` on l and r with its status; an infinity
// without an error reported becomes ERR_INF_RESULT.
ErrorCode operate(int code, const BcdReal& l, const BcdReal& r, BcdReal& result) {
    ErrorCode status = ERR_NONE;
    switch (code) {
        case OP_ADD: status = bcd_add(l, r, result); break;
        case OP_SUB: status = bcd_sub(l, r, result); break;
        case OP_NCR: status = bcd_combinations(l, r, result); break;
        case OP_NPR: status = bcd_permutations(l, r, result); break;
        case OP_MUL: status = bcd_mul(l, r, result); break;
        case OP_DIV: status = bcd_div(l, r, result); break;
        case OP_POW:
            status = bcd_round12(bcd_pow(l, r, result), result);
            break;
        default:
            if (is_comparison(code)) {
                result = compare(code, l, r) ? BCD_ONE : BCD_ZERO;
            } else {
                result = BCD_INVALID;  // "=", "(" and ")" are never computed
            }
            break;
    }
    return status_check_infinity(status, result);
}

void apply_operator_rpn(CalcState& state, int code) {
    if (!calc_enter(state)) return;
    if (code > OP_POW && !is_comparison(code)) return;
    const PackedReal r_word = pop_value(state);
    const PackedReal l_word = pop_value(state);
    const BcdReal l = bcd_unpack(l_word);
    const BcdReal r = bcd_unpack(r_word);
    if (is_comparison(code)) {
        push_value(state, l_word);
        push_value(state, r_word);
    }
    BcdReal result;
    const ErrorCode status = operate(code, l, r, result);
    state.error = status;
    if (error_is_failure(status)) {
        if (!is_comparison(code)) {
            push_value(state, l_word);
            push_value(state, r_word);
        }
        return;
    }
    state.last_x = r_word;
    push_value(state, bcd_pack(result));
}

}  // namespace

void apply_operator(CalcState& state, int code) {
    if (state.op_mode == MODE_RPN) {
        apply_operator_rpn(state, code);
        return;
    }
    if (!calc_enter(state)) return;

    const int own = precedence(state, code);
    while (state.op_top >= 0 && precedence(state, state.op_stack[state.op_top]) >= own) {
        const int pending = pop_op(state);
        if (pending == OP_OPEN) continue;  // only "=" gets here: it closes it silently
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

    if (code == OP_CLOSE) {
        if (state.op_top >= 0 && pop_op(state) == OP_OPEN) return;
        calc_finish(state);
        state.error = ERR_PARENTHESIS;
        return;
    }
    if (code == OP_EQUALS) {
        calc_complete(state);
        return;
    }
    push_op(state, code);
    if (error_is_failure(state.error)) {
        // A full operator stack ends the calculation like any failure.
        calc_finish(state);
        return;
    }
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
        status = status_round(status, result);
        state.error = status;
        if (error_is_failure(status)) {
            push_value(state, x_word);
            return;
        }
        push_value(state, bcd_pack(result));
        return;
    }

    const int pending = state.op_top >= 0 ? state.op_stack[state.op_top] : -1;
    if (pending == OP_ADD || pending == OP_SUB) {
        // 200 + 5 % finishes the addition: 200 + 200 * 5 / 100.
        pop_op(state);
        const BcdReal l = bcd_unpack(pop_value(state));
        BcdReal t;
        status = bcd_mul_wp(l, x, t);
        status = status_chain(status, bcd_div_wp(t, hundred, t));
        if (pending == OP_SUB) status = status_chain(status, bcd_negate(t, t));
        status = status_chain(status, bcd_add_wp(l, t, result));
    } else {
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
