/*
 * Converts between step numbers and byte positions. Steps vary in length, so each conversion walks
 * from the program's header, adding decoded lengths.
 */
#include "programs/step_position.h"

#include "core/calc_state.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"

bool run_position_held(const CalcState& state) {
    return state.prgm_current == PRGM_CURRENT_RUNNING && state.prgm_step != PRGM_STEP_NONE;
}

int step_count(const CalcState& state, int p) {
    const int end = program_end(state, p);
    int position = program_begin(state, p) + 1;
    int count = 0;
    // Positions before end lie within the bytes in use, so each length is at least 1 and the walk
    // ends.
    while (position < end) {
        position += step_length(step_decode(state, position));
        ++count;
    }
    return count;
}

int step_number_position(const CalcState& state, int p, int n) {
    if (p < 0 || p >= PROGRAM_COUNT || n < 0 || program_is_empty(state, p)) return -1;
    const int end = program_end(state, p);
    int position = program_begin(state, p);
    if (n == 0) return position;
    ++position;
    for (int k = 1; k < n; ++k) {
        if (position >= end) return -1;
        position += step_length(step_decode(state, position));
    }
    // With a header at 10 and steps of 2 and 1 bytes, numbers 1, 2 and 3 give 11, 13 and 14, the
    // end; 4 gives -1.
    return position <= end ? position : -1;
}

int step_number_at(const CalcState& state, int p, int position) {
    if (p < 0 || p >= PROGRAM_COUNT || program_is_empty(state, p)) return -1;
    const int end = program_end(state, p);
    int at = program_begin(state, p);
    if (position == at) return 0;
    ++at;
    for (int n = 1; at <= end; ++n) {
        if (at == position) return n;
        // At the end of the bytes in use the decoded length is 0, so without this the loop would
        // never finish.
        if (at == end) break;
        at += step_length(step_decode(state, at));
    }
    return -1;
}

int step_position(const CalcState& state) {
    if (run_position_held(state)) return state.prgm_step;
    if (state.prgm_current >= PROGRAM_COUNT || state.prgm_step == PRGM_STEP_NONE) return -1;
    return step_number_position(state, state.prgm_current, state.prgm_step);
}
