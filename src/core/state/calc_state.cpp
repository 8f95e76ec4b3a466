// The record's own small operations: decimals, text fields, and the two
// resets of the calculation that the entry, the evaluation and the
// record's start share.
#include "core/calc_state.h"

#include <cstring>

#include "state/record_ops.h"

int fix_digits_get(const CalcState& state) {
    const int n = packed_to_small_int(state.fix_digits, FIX_DIGITS_DEFAULT);
    return n >= FIX_ALL_DIGITS && n <= FIX_DIGITS_MAX ? n : FIX_DIGITS_DEFAULT;
}

void fix_digits_set(CalcState& state, int digits) { state.fix_digits = packed_small_int(digits); }

void state_set_text(char* field, int size, const char* text) {
    if (size <= 0) return;
    const std::size_t length = std::strlen(text);
    const std::size_t n = length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

void state_clear_edit_line(CalcState& state) {
    state.edit_digit_count = 0;
    state.edit_mantissa = 0;
    state.edit_fraction_digits = EDIT_NO_RADIX;
    flag_clear(state, FLAG_NEGATIVE | FLAG_EXPONENT | FLAG_EXP_NEGATIVE);
    state.edit_exponent = 0;
}

void state_end_calculation(CalcState& state) {
    state.value_top = -1;
    state.op_top = -1;
    state.entry_state = ENTRY_RESULT;
    if (!packed_is_finite(state.reg_x)) state.reg_x = PACKED_ZERO;
}
