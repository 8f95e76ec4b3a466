// Keystroke programs as the calculator runs them: a loop of 100 steps taken
// 1000 times (steps per second; a step should cost about what a key press
// costs, see bench_core), and SOLVE of x^3 - x - 1 written as a program.
// Each iteration starts from the same prepared record (a 2 KB copy).
#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>

#include "core/calc_state.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"
#include "decimal/packed_real.h"

namespace {

CalcState prepared;
CalcState live;

constexpr KeyCode LBL = 94, GTO = 90, ISG = 99;

void keys(CalcState& state, std::initializer_list<KeyCode> codes) {
    for (KeyCode k : codes) key_press(state, k);
}

void start() {
    std::memset(static_cast<void*>(&prepared), 0, sizeof prepared);
    state_start(prepared);
    flag_set(prepared, FLAG_HOSTED);
}

// Program 0, bound to the 7 key: Lbl 01, 19 x (RCL 2, +, 1, =, STO 2),
// RCL 2, =, ISG 1, Gto 01: 100 steps a pass. Mem 1 = 0.999 counts the
// passes 0 ... 999.
constexpr long LOOP_PASSES = 1000;
constexpr long LOOP_STEPS = 100 * LOOP_PASSES - 1;  // the last pass skips its Gto

void BM_ProgramLoopSteps(benchmark::State& st) {
    start();
    keys(prepared, {KEY_0, KEY_RADIX, KEY_9, KEY_9, KEY_9, KEY_STO, KEY_1});
    keys(prepared, {KEY_MACRO, KEY_INPUT, KEY_UP, KEY_7, KEY_DOWN, LBL, KEY_0, KEY_1});
    for (int i = 0; i < 19; ++i) keys(prepared, {KEY_RCL, KEY_2, KEY_PLUS, KEY_1, KEY_EQUALS, KEY_STO, KEY_2});
    keys(prepared, {KEY_RCL, KEY_2, KEY_EQUALS, ISG, KEY_1, GTO, KEY_0, KEY_1, KEY_ON, KEY_ON});
    for (auto _ : st) {
        std::memcpy(static_cast<void*>(&live), &prepared, sizeof live);
        key_press(live, KEY_7);
        benchmark::ClobberMemory();
    }
    // 19 per pass: Mem 2 holds 19000 when every pass ran.
    if (packed_word(live.mem[2]) != packed_word(packed_from_parts(PACKED_KIND_POSITIVE, 0x190000000000, 4)))
        st.SkipWithError("the loop did not run 1000 times");
    st.SetItemsProcessed(st.iterations() * LOOP_STEPS);
}

// SOLVE 1 with Mem 1 = 1 and program 0: RCL 1 x RCL 1 x RCL 1 - RCL 1 - 1 =.
void BM_SolveCubic(benchmark::State& st) {
    start();
    keys(prepared, {KEY_MACRO, KEY_INPUT, KEY_RCL, KEY_1, KEY_MULTIPLY, KEY_RCL, KEY_1, KEY_MULTIPLY, KEY_RCL, KEY_1,
                    KEY_MINUS, KEY_RCL, KEY_1, KEY_MINUS, KEY_1, KEY_EQUALS, KEY_ON, KEY_ON});
    keys(prepared, {KEY_1, KEY_STO, KEY_1});
    for (auto _ : st) {
        std::memcpy(static_cast<void*>(&live), &prepared, sizeof live);
        key_press(live, KEY_SOLVE);
        key_press(live, KEY_1);
        benchmark::ClobberMemory();
    }
    // The real root is 1.324717957244746... (mpmath); the program's own
    // 12-digit rounding leaves f about 1E-11 uncertain, so the last digit of
    // the answer may be either neighbour.
    const std::uint64_t answer = packed_word(live.mem[1]);
    if (live.error >= 2 || (answer != packed_word(packed_from_parts(PACKED_KIND_POSITIVE, 0x132471795724, 0)) &&
                            answer != packed_word(packed_from_parts(PACKED_KIND_POSITIVE, 0x132471795725, 0))))
        st.SkipWithError("SOLVE did not find 1.3247179572");
}

}  // namespace

BENCHMARK(BM_ProgramLoopSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveCubic)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
