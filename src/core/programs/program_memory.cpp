/*
 * Keeps the programs packed back to back in one byte array, so adding or removing bytes in one
 * shifts the later ones and their offsets. Readers take their bounds from prgm_used, program_begin
 * and program_end, which clamp the stored offsets. The two editing functions move the bytes first,
 * then rewrite the offsets, and store the new total last.
 */
#include "programs/program_memory.h"

#include <algorithm>
#include <cstring>

#include "core/calc_state.h"

namespace {

bool valid_program(int p) { return p >= 0 && p < PROGRAM_COUNT; }

}  // namespace

int prgm_used(const CalcState& state) { return std::min<int>(state.prgm_start[PROGRAM_COUNT], PRGM_MEMORY_SIZE); }

int program_begin(const CalcState& state, int p) {
    // program_end gives the same value for a bad number, so such a program counts as empty.
    if (!valid_program(p)) return prgm_used(state);
    return std::min<int>(state.prgm_start[p], prgm_used(state));
}

int program_end(const CalcState& state, int p) {
    if (!valid_program(p)) return prgm_used(state);
    const int end = std::min<int>(state.prgm_start[p + 1], prgm_used(state));
    return std::max(end, program_begin(state, p));
}

bool program_is_empty(const CalcState& state, int p) { return program_begin(state, p) == program_end(state, p); }

std::uint8_t prgm_byte(const CalcState& state, int position) {
    if (position < 0 || position >= prgm_used(state)) return 0;
    return state.prgm_memory[position];
}

int header_key(std::uint8_t header) {
    const int code = header & ~PRGM_HEADER_BOUND;
    return code == KEY_CHORD_29 ? -1 : code;
}

int program_for_key(const CalcState& state, KeyCode code) {
    if (code < 0 || code >= PRGM_HEADER_BOUND || code == KEY_CHORD_29) return -1;
    for (int p = 0; p < PROGRAM_COUNT; ++p) {
        if (program_is_empty(state, p)) continue;
        // When two programs carry the same key, the lower-numbered one is found.
        if (header_key(state.prgm_memory[program_begin(state, p)]) == code) return p;
    }
    return -1;
}

bool prgm_fits(const CalcState& state, int n, int limit) {
    // The stored total is taken unclamped here, so a total beyond the memory refuses every
    // insertion.
    return state.prgm_start[PROGRAM_COUNT] + n <= std::min(limit, PRGM_MEMORY_SIZE);
}

bool prgm_insert_bytes(CalcState& state, int p, int position, const std::uint8_t* bytes, int n, int limit) {
    if (!valid_program(p) || n <= 0 || !prgm_fits(state, n, limit)) return false;
    const int used = prgm_used(state);
    position = std::clamp(position, 0, used);
    std::memmove(state.prgm_memory + position + n, state.prgm_memory + position,
                 static_cast<std::size_t>(used - position));
    std::memcpy(state.prgm_memory + position, bytes, static_cast<std::size_t>(n));
    // Program p keeps its start. With starts 0, 10, 25 and 40 bytes in use, 2 bytes put into
    // program 1 move program 2 to 27 and the total to 42.
    for (int q = p + 1; q < PROGRAM_COUNT; ++q)
        state.prgm_start[q] = static_cast<std::uint16_t>(std::min(state.prgm_start[q] + n, used + n));
    state.prgm_start[PROGRAM_COUNT] = static_cast<std::uint16_t>(used + n);
    return true;
}

void prgm_remove_bytes(CalcState& state, int p, int position, int n) {
    const int used = prgm_used(state);
    if (!valid_program(p) || position < 0 || position >= used || n <= 0) return;
    n = std::min(n, used - position);
    std::memmove(state.prgm_memory + position, state.prgm_memory + position + n,
                 static_cast<std::size_t>(used - position - n));
    std::memset(state.prgm_memory + used - n, 0, static_cast<std::size_t>(n));
    for (int q = p + 1; q < PROGRAM_COUNT; ++q) {
        const int start = state.prgm_start[q];
        // A start inside the removed range lands on position, not before it: taking 4 bytes at 23
        // turns a start of 25 into 23.
        if (start > position) state.prgm_start[q] = static_cast<std::uint16_t>(std::max(start - n, position));
    }
    state.prgm_start[PROGRAM_COUNT] = static_cast<std::uint16_t>(used - n);
}

void program_delete(CalcState& state, int p) {
    const int begin = program_begin(state, p);
    // An empty program or a bad number gives a length of 0, which prgm_remove_bytes ignores.
    prgm_remove_bytes(state, p, begin, program_end(state, p) - begin);
}
