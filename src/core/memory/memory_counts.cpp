// The counters of the shared data area and the program memory.
#include "memory/memory_counts.h"

#include "core/calc_state.h"
#include "data/data_pool.h"

int data_free_pairs(const CalcState& state) { return pool_free_pairs(state); }

int program_bytes_used(const CalcState& state) {
    const int used = state.prgm_start[PROGRAM_COUNT];
    return used <= PRGM_MEMORY_SIZE ? used : PRGM_MEMORY_SIZE;
}
