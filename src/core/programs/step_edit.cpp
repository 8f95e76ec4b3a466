/*
 * Edits the program open in the editor one step at a time. Both operations turn the step number in
 * prgm_step into a byte position and let program memory shift the bytes.
 */
#include "programs/step_edit.h"

#include "core/calc_state.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"
#include "programs/step_position.h"
#include "programs/step_text.h"
#include "texts/texts.h"

void editor_notice(CalcState& state, const char* text) { set_message(state, text); }

bool step_insert(CalcState& state, const std::uint8_t* bytes, int n) {
    const int p = state.prgm_current;
    if (p >= PROGRAM_COUNT || program_is_empty(state, p)) return false;
    const int last = step_count(state, p) + 1;
    // A number out of range, the header's 0 included, appends after the last step, so nothing is
    // put before the header.
    if (state.prgm_step < 1 || state.prgm_step > last) state.prgm_step = static_cast<std::uint16_t>(last);
    const int position = step_number_position(state, p, state.prgm_step);
    if (position < 0 || !prgm_insert_bytes(state, p, position, bytes, n, PRGM_STEP_LIMIT)) {
        editor_notice(state, NOTICE_NO_ROOM);
        return false;
    }
    state.prgm_step = static_cast<std::uint16_t>(state.prgm_step + 1);
    char text[STEP_TEXT_SIZE];
    step_text_at(state, position, text);
    editor_notice(state, text);
    return true;
}

void step_delete(CalcState& state) {
    const int p = state.prgm_current;
    if (p >= PROGRAM_COUNT || program_is_empty(state, p)) return;
    const int position = step_number_position(state, p, state.prgm_step);
    if (position < 0) return;
    if (state.prgm_step == 0) {
        // The header is overwritten, not removed; otherwise the first step's code would be read as
        // the header.
        state.prgm_memory[position] = PRGM_HEADER_UNBOUND;
        return;
    }
    // After the last step the position is the program's end, where a later program's header may
    // lie.
    if (position >= program_end(state, p)) return;
    prgm_remove_bytes(state, p, position, step_length(step_decode(state, position)));
}
