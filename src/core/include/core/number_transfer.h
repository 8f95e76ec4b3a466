#pragma once
// The number on the display as text for other programs, and the calculator
// made ready to receive a number typed in from outside (the clipboard).
#include <cstddef>

struct CalcState;

// Size that always holds number_copy_text's result with its NUL.
constexpr std::size_t NUMBER_COPY_TEXT_SIZE = 24;

// The shown value in plain form: "." as the decimal mark, no grouping, "E"
// before an exponent, as many digits as needed (12 at most in the mantissa,
// 15 with the exponent). An empty text when the display shows no number: an
// error's text instead, or a value that is none.
// out must hold NUMBER_COPY_TEXT_SIZE bytes.
void number_copy_text(CalcState& state, char* out);

// Before keys typed in from outside: a half-keyed number is discarded (with
// no operator waiting the pending calculation is completed first; with one,
// the number becomes its missing right operand).
void number_paste_begin(CalcState& state);
