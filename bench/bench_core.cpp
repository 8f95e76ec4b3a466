// One key through key_press followed by its display_refresh, as the
// calculator thread handles a key: a digit, an operator, "=" and a function
// key. Each iteration starts from the same prepared record (a 2 KB copy,
// measured alone by BM_RecordCopy) so every key does the same work.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"

namespace {

CalcState prepared;
CalcState live;

void prepare(std::uint8_t mode, std::initializer_list<KeyCode> keys) {
    std::memset(static_cast<void*>(&prepared), 0, sizeof prepared);
    state_start(prepared);
    flag_set(prepared, FLAG_HOSTED);
    prepared.op_mode = mode;
    for (KeyCode k : keys) {
        key_press(prepared, k);
        display_refresh(prepared, false);
    }
}

void run_key(benchmark::State& st, KeyCode key) {
    for (auto _ : st) {
        std::memcpy(static_cast<void*>(&live), &prepared, sizeof live);
        key_press(live, key);
        display_refresh(live, false);
        benchmark::ClobberMemory();
    }
}

void BM_RecordCopy(benchmark::State& st) {
    prepare(MODE_CHAIN, {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5});
    for (auto _ : st) {
        std::memcpy(static_cast<void*>(&live), &prepared, sizeof live);
        benchmark::ClobberMemory();
    }
}

// The sixth digit of a number being keyed: the edit line and the blinking
// cursor image.
void BM_DigitKey(benchmark::State& st) {
    prepare(MODE_CHAIN, {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5});
    run_key(st, KEY_6);
}

// "+" after 12345: the operand is entered, the operator waits, the number
// line shows 12,345.00.
void BM_OperatorKey(benchmark::State& st) {
    prepare(MODE_ALGEBRAIC, {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_PLUS, KEY_6, KEY_7, KEY_MULTIPLY, KEY_8});
    run_key(st, KEY_PLUS);
}

// "=" on 12345 + 67 x 8: both pending operations and the result shown.
void BM_EqualsKey(benchmark::State& st) {
    prepare(MODE_ALGEBRAIC, {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_PLUS, KEY_6, KEY_7, KEY_MULTIPLY, KEY_8});
    run_key(st, KEY_EQUALS);
}

// The square-root key (shift, then X^2's key: code 70) on 12345.
void BM_FunctionKey(benchmark::State& st) {
    prepare(MODE_CHAIN, {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5});
    run_key(st, KEY_SQRT);
}

}  // namespace

BENCHMARK(BM_RecordCopy);
BENCHMARK(BM_DigitKey);
BENCHMARK(BM_OperatorKey);
BENCHMARK(BM_EqualsKey);
BENCHMARK(BM_FunctionKey);

BENCHMARK_MAIN();
