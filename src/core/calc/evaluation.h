#pragma once
// Evaluation in chain (op_mode 0), algebraic (1) and RPN (2) modes: the
// operand and operator stacks, the steps that turn the shown value into an
// operand, and the one- and two-operand operations of the keyboard.
#include <cstdint>

#include "core/calc_state.h"
#include "decimal/bcd_real.h"

// The kind nibble of a stored word: 0 positive, 9 negative, 7 date, 4 invalid
// (the no-value word among them), 2 and 6 infinities, 0xF a display marker.
constexpr unsigned packed_kind_nibble(PackedReal v) { return v.hi >> 28; }
// An invalid word (such as PACKED_NO_VALUE) never becomes an operand.
constexpr bool is_no_value(PackedReal v) { return packed_kind_nibble(v) == 4; }
constexpr bool packed_is_finite(PackedReal v) {
    const unsigned k = packed_kind_nibble(v);
    return k == 0 || k == 9 || k == 7;
}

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

// x! = Gamma(x + 1); the status as every decimal operation returns it.
ErrorCode factorial(const BcdReal& x, BcdReal& r);
// Combinations (nCr) and permutations (nPr) of n taken k at a time.
ErrorCode combinations(const BcdReal& n, const BcdReal& k, BcdReal& r);
ErrorCode permutations(const BcdReal& n, const BcdReal& k, BcdReal& r);
