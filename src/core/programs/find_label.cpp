/*
 * Finds a label by decoding whole steps from the start of a program and advancing by each step's
 * length. Comparing raw bytes instead could mistake an operand or a text character for a "Lbl "
 * step.
 */
#include "programs/find_label.h"

#include "core/calc_state.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"

namespace {

int find_in_program(const CalcState& state, int p, int n) {
    const int end = program_end(state, p);
    // The first byte is the program's header, not a step.
    int position = program_begin(state, p) + 1;
    while (position < end) {
        const Step step = step_decode(state, position);
        if (step_code(step) == STEP_LBL && step_length(step) == 2 && step_operand(step) == n) return position;
        position += step_length(step);
    }
    return -1;
}

}  // namespace

int find_label(const CalcState& state, int n, bool in_current_program) {
    if (in_current_program) {
        // The range test comes first, so program_is_empty is not asked about an index past the
        // last program.
        if (state.prgm_current >= PROGRAM_COUNT || program_is_empty(state, state.prgm_current)) return -1;
        return find_in_program(state, state.prgm_current, n);
    }
    for (int p = 0; p < PROGRAM_COUNT; ++p) {
        if (program_is_empty(state, p)) continue;
        const int position = find_in_program(state, p, n);
        if (position >= 0) return position;
    }
    return -1;
}
