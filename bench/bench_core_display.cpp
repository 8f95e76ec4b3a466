// The display alone: a forced display_refresh for a shown result, for a
// number being keyed (with the cursor's blink image), one scroll step of a
// long label, and the text and number-line drawing underneath.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"

namespace {

CalcState state;

void prepare(std::initializer_list<KeyCode> keys) {
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    state_start(state);
    flag_set(state, FLAG_HOSTED);
    for (KeyCode k : keys) {
        key_press(state, k);
        display_refresh(state, false);
    }
}

// 12345 / 7 = shows 1,763.57.
void BM_RefreshResult(benchmark::State& st) {
    prepare({KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_DIVIDE, KEY_7, KEY_EQUALS});
    for (auto _ : st) {
        display_refresh(state, true);
        benchmark::ClobberMemory();
    }
}

// 123456 being keyed: the edit line, then the image without the cursor.
void BM_RefreshKeying(benchmark::State& st) {
    prepare({KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6});
    for (auto _ : st) {
        display_refresh(state, true);
        benchmark::ClobberMemory();
    }
}

void BM_ScrollStep(benchmark::State& st) {
    prepare({});
    state_set_text(state.message, MESSAGE_SIZE, "LTND (Lower Tail Norm. Dist.)");
    display_refresh(state, true);
    for (auto _ : st) {
        if (!scroll_step(state)) state.top_scroll = 0;
        benchmark::ClobberMemory();
    }
}

void BM_DrawText(benchmark::State& st) {
    LcdImage image{};
    for (auto _ : st) {
        benchmark::DoNotOptimize(draw_text(image, "Depreciation", 0, false));
        benchmark::ClobberMemory();
    }
}

void BM_DrawNumberLine(benchmark::State& st) {
    LcdImage image{};
    for (auto _ : st) {
        draw_number_line(image, "-1,234,567.89");
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_RefreshResult);
BENCHMARK(BM_RefreshKeying);
BENCHMARK(BM_ScrollStep);
BENCHMARK(BM_DrawText);
BENCHMARK(BM_DrawNumberLine);
BENCHMARK_MAIN();
