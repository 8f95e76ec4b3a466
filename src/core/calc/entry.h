#pragma once
// Number entry: keyed digits stay in the edit line of CalcState until an
// operation needs the value, so that backspace can always undo the last key.
#include <cstddef>

#include "decimal/bcd_real.h"

struct CalcState;

// edit_text never writes more than this, the terminating NUL included (it is
// also the size of bottom_text).
constexpr std::size_t EDIT_TEXT_SIZE = 24;

// Empties the edit line; with finish it also starts a new entry (completes the
// pending calculation unless an operator waits for its right operand, then
// entry_state := 0).
void edit_clear(CalcState& state, bool finish);
void edit_digit(CalcState& state, int digit);  // 0..9
void edit_radix(CalcState& state);
void edit_eex(CalcState& state);
void edit_change_sign(CalcState& state);  // +/- while keying
// Backspace; true when the key may repeat while held. With nothing left to
// take back, *abandon (when given) is set: the key then abandons the empty
// entry, which its key action does through the dispatcher (code 71).
bool edit_backspace(CalcState& state, bool* abandon = nullptr);
int edit_effective_exponent(const CalcState& state);
PackedReal edit_value(const CalcState& state);
// The number line while keying, cursor included, NUL-terminated in out
// (size >= EDIT_TEXT_SIZE). Returns its length.
std::size_t edit_text(const CalcState& state, char* out, std::size_t size);
