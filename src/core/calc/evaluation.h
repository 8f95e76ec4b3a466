#pragma once
// Evaluation in chain (op_mode 0), algebraic (1) and RPN (2) modes: the
// operand and operator stacks, the steps that turn the shown value into an
// operand, and the one- and two-operand operations of the keyboard.
#include <cstdint>

#include "core/calc_state.h"
#include "decimal/bcd_real.h"

// Function numbers of apply_function.
constexpr int FUNC_RECIPROCAL = 0;  // 1/X
constexpr int FUNC_SIN = 2;
constexpr int FUNC_COS = 3;
constexpr int FUNC_TAN = 4;
constexpr int FUNC_SQUARE = 5;     // X^2
constexpr int FUNC_SQRT = 6;
constexpr int FUNC_LN = 7;
constexpr int FUNC_EXP = 8;        // e^X
constexpr int FUNC_FACTORIAL = 10; // !
constexpr int FUNC_NEGATE = 12;    // +/- when not keying
constexpr int FUNC_RND = 13;       // round to the displayed decimals

// Stack primitives. In RPN they act on X, Y, Z, T; otherwise on value_stack
// and op_stack (a full stack sets ERR_STACK and pushes nothing).
void push_value(CalcState& state, PackedReal v);
PackedReal pop_value(CalcState& state);
PackedReal peek_value(const CalcState& state);
void push_op(CalcState& state, int code);
int pop_op(CalcState& state);

// The word the number line shows; also sets FLAG_MENU_VALUE. Unless keep_date,
// a date comes back as an ordinary positive number.
PackedReal display_value(CalcState& state, bool keep_date);
// Makes the shown value the current operand; false when the operation must
// not go on.
bool calc_enter(CalcState& state);
void calc_finish(CalcState& state);
void calc_complete(CalcState& state);
void after_result(CalcState& state);

void apply_operator(CalcState& state, int code);  // operator codes 0..15
void apply_function(CalcState& state, int function);
void percent(CalcState& state);
void enter(CalcState& state);  // INPUT and "=" in RPN
void recall_value(CalcState& state, PackedReal v);
void roll_down(CalcState& state);
void roll_up(CalcState& state);
void swap_xy(CalcState& state);

// The Rand key, and STO Rand (seed the generator from X).
void push_random(CalcState& state);
void rand_seed_from(CalcState& state);
