/*
 * Gives the shown number out as text and readies the edit line for a pasted one. Copying only
 * formats the value, while pasting first drops a half-keyed number without losing a pending
 * operation.
 */
#include "core/number_transfer.h"

#include "calc/entry.h"
#include "calc/evaluation.h"
#include "core/calc_state.h"
#include "decimal/bcd_convert.h"

void number_copy_text(CalcState& state, char* out) {
    // Cleared first, so that each early return leaves an empty string.
    out[0] = '\0';
    if (state.error >= 2) return;  // the error's text shows, and no number
    const BcdReal x = bcd_unpack(display_value(state, true));
    if (!bcd_is_finite(x)) return;
    constexpr std::uint32_t chars = std::uint32_t{'.'} | std::uint32_t{'E'} << 16;
    constexpr std::uint32_t limits = 12u | 15u << 8;
    static_assert(NUMBER_COPY_TEXT_SIZE >= 20, "bcd_format writes up to 19 characters and the NUL");
    if (bcd_format(x, out, chars, limits, BCD_FMT_ALL) == nullptr) out[0] = '\0';
}

void number_paste_begin(CalcState& state) {
    if (state.entry_state != ENTRY_KEYING) return;
    if (op_pending(state)) {
        state.entry_state = ENTRY_OPERATOR;
    } else {
        calc_finish(state);
    }
    edit_clear(state, false);
}
