#pragma once
// Evaluation in chain (op_mode 0), algebraic (1) and RPN (2) modes: the
// operand and operator stacks, the steps that turn the shown value into an
// operand, and the one- and two-operand operations of the keyboard.
#include <cstdint>

#include "calc/shown_value.h"
#include "core/calc_state.h"
#include "decimal/bcd_real.h"

// The one-operand functions of apply_function.
enum class Function : std::uint8_t {
    RECIPROCAL = 0,  // 1/X
    SIN = 2,
    COS = 3,
    TAN = 4,
    SQUARE = 5,  // X^2
    SQRT = 6,
    LN = 7,
    EXP = 8,  // e^X
    FACTORIAL = 10,  // !
    NEGATE = 12,  // +/- when not keying
    RND = 13,  // round to the displayed decimals
};

// Stack primitives. In RPN they act on X, Y, Z, T; otherwise on value_stack
// and op_stack (a full stack sets ERR_STACK and pushes nothing).
void push_value(CalcState& state, PackedReal v);
PackedReal pop_value(CalcState& state);
PackedReal peek_value(const CalcState& state);
// The top of value_stack, or 0 when it is empty (whatever the mode).
PackedReal value_stack_top(const CalcState& state);
void push_op(CalcState& state, Operator op);
// The operator taken off op_stack; Operator::EQUALS (never pushed) when none waits.
Operator pop_op(CalcState& state);
// The operator on top of op_stack, or nothing.
bool op_pending(const CalcState& state);
Operator top_op(const CalcState& state);

// Makes the shown value the current operand; false when the operation must
// not go on.
bool calc_enter(CalcState& state);
void calc_finish(CalcState& state);
void calc_complete(CalcState& state);
void after_result(CalcState& state);

void apply_operator(CalcState& state, Operator op);
void apply_function(CalcState& state, Function function);
void percent(CalcState& state);
void enter(CalcState& state);  // INPUT and "=" in RPN
void recall_value(CalcState& state, PackedReal v);
void roll_down(CalcState& state);
void roll_up(CalcState& state);
void swap_xy(CalcState& state);

// The Rand key, and STO Rand (seed the generator from X).
void push_random(CalcState& state);
void rand_seed_from(CalcState& state);
