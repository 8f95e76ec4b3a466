// The program memory format: how long each kind of step is, steps cut off
// by the end of the bytes in use (a damaged memory), and programs whose
// offsets lie outside the memory. The record lives on the heap so that the
// address sanitizer sees any read past prgm_memory, the record's last field.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/calc_state.h"
#include "programs/find_label.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"
#include "programs/step_text.h"

namespace {

std::unique_ptr<CalcState> memory_of(std::initializer_list<std::uint8_t> bytes, int at = 0) {
    auto state = std::make_unique<CalcState>();
    std::memset(static_cast<void*>(state.get()), 0, sizeof(CalcState));
    int i = at;
    for (std::uint8_t b : bytes) state->prgm_memory[i++] = b;
    for (int p = 1; p <= PROGRAM_COUNT; ++p) state->prgm_start[p] = static_cast<std::uint16_t>(i);
    state->prgm_start[0] = static_cast<std::uint16_t>(at);
    return state;
}

TEST(ProgramSteps, LengthOfEachKindOfStep) {
    struct Case {
        const char* what;
        std::initializer_list<std::uint8_t> bytes;  // after the header
        int length;
    };
    const Case cases[] = {
        {"a recorded key", {KEY_7}, 1},
        {"a label instruction", {STEP_GTO, 12}, 2},
        {"a digit instruction", {STEP_DSE, 3}, 2},
        {"STO and a register", {STEP_STO, KEY_N}, 2},
        {"RCL and a register", {STEP_RCL, KEY_MODE}, 2},
        {"STO, an operator and a register", {STEP_STO, KEY_DIVIDE, KEY_0}, 3},
        {"STO alone", {STEP_STO, KEY_SIN}, 1},
        {"STO and an operator without a register", {STEP_STO, KEY_PLUS, KEY_SIN}, 1},
        {"a text", {STEP_PRINT, 'H', 'I', 0}, 4},
        {"a text of eight", {STEP_PRINT, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0}, 10},
        {"a text of nine ends after eight", {STEP_PRINT, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0}, 10},
    };
    for (const Case& c : cases) {
        auto state = memory_of({});
        state->prgm_memory[0] = PRGM_HEADER_UNBOUND;
        int i = 1;
        for (std::uint8_t b : c.bytes) state->prgm_memory[i++] = b;
        for (int p = 1; p <= PROGRAM_COUNT; ++p) state->prgm_start[p] = static_cast<std::uint16_t>(i);
        EXPECT_EQ(step_length(step_decode(*state, 1)), c.length) << c.what;
    }
}

// Every kind of step placed in the last bytes of a full memory: its
// operands are cut off, it is never read past the memory.
TEST(ProgramSteps, StepsCutOffAtTheEndOfTheMemory) {
    const std::uint8_t firsts[] = {STEP_GTO, STEP_DISP, STEP_STO, STEP_RCL, STEP_PRINT, KEY_7};
    for (std::uint8_t first : firsts) {
        for (int tail = 1; tail <= 3; ++tail) {
            auto state = memory_of({});
            std::memset(state->prgm_memory, first == STEP_PRINT ? 'x' : KEY_PLUS, PRGM_MEMORY_SIZE);
            state->prgm_memory[0] = PRGM_HEADER_UNBOUND;
            const int position = PRGM_MEMORY_SIZE - tail;
            state->prgm_memory[position] = first;
            for (int p = 1; p <= PROGRAM_COUNT; ++p) state->prgm_start[p] = PRGM_MEMORY_SIZE;
            const Step step = step_decode(*state, position);
            EXPECT_EQ(step_code(step), first);
            EXPECT_GE(step_length(step), 1);
            EXPECT_LE(step_length(step), tail) << int{first} << " " << tail;
            char text[STEP_TEXT_SIZE];
            step_text_at(*state, position, text);
            EXPECT_EQ(step_decode(*state, PRGM_MEMORY_SIZE), STEP_NONE);
        }
    }
}

TEST(ProgramSteps, OffsetsOutsideTheMemory) {
    auto state = memory_of({PRGM_HEADER_UNBOUND, STEP_LBL, 5, KEY_1});
    state->prgm_start[3] = 60000;
    state->prgm_start[4] = 2;  // before its predecessor
    state->prgm_start[10] = 65535;
    for (int p = 0; p < PROGRAM_COUNT; ++p) {
        EXPECT_LE(program_begin(*state, p), program_end(*state, p));
        EXPECT_LE(program_end(*state, p), PRGM_MEMORY_SIZE);
    }
    EXPECT_EQ(prgm_used(*state), PRGM_MEMORY_SIZE);
    EXPECT_EQ(find_label(*state, 5, false), 1);
    EXPECT_EQ(find_label(*state, 6, false), -1);
    // No room can be found in a memory that claims more than it has.
    const std::uint8_t b = KEY_1;
    EXPECT_FALSE(prgm_insert_bytes(*state, 0, 1, &b, 1, PRGM_STEP_LIMIT));
}

}  // namespace
