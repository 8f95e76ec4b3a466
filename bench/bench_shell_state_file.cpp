// Loading the state file at start-up: the checks of every field and stored
// number (state_repair), the whole load of a record image, and the read from
// disk around it. The checks must add well under 50 us to start-up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/calc_state.h"
#include "core/calc_state_repair.h"
#include "shell/state_file.h"

namespace {

CalcState busy_record() {
    CalcState s{};
    state_start(s);
    for (int i = 0; i < DATA_AREA_SLOTS; ++i) s.data_area[i] = packed_small_int(i - 50);
    for (int i = 0; i < MEMORY_COUNT; ++i) s.mem[i] = packed_small_int(7 * i);
    s.date_1 = packed_from_word(0x7101200800000000ull);
    s.cf_count = 20;
    s.stat_count = 30;
    std::strcpy(s.power_on_text, "HELLO");
    return s;
}

std::vector<std::uint8_t> bytes_of(const CalcState& s) {
    std::vector<std::uint8_t> b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

// The checks alone, on a sound record: what every start pays.
void BM_StateRepairSound(benchmark::State& st) {
    const CalcState sound = busy_record();
    CalcState s = sound;
    for (auto _ : st) {
        benchmark::DoNotOptimize(state_repair(s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StateRepairSound);

// The checks on a record whose every stored number is damaged.
void BM_StateRepairAllNumbersDamaged(benchmark::State& st) {
    CalcState damaged = busy_record();
    std::memset(damaged.data_area, 0xAB, offsetof(CalcState, data_capacity) - offsetof(CalcState, data_area));
    for (auto _ : st) {
        st.PauseTiming();
        CalcState s = damaged;
        st.ResumeTiming();
        benchmark::DoNotOptimize(state_repair(s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StateRepairAllNumbersDamaged);

// The copy alone, the floor of any load.
void BM_CopyRecord(benchmark::State& st) {
    const std::vector<std::uint8_t> bytes = bytes_of(busy_record());
    CalcState s{};
    for (auto _ : st) {
        std::memcpy(&s, bytes.data(), sizeof s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyRecord);

// The whole load of an image as start-up does it.
void BM_LoadStateImage(benchmark::State& st) {
    const std::vector<std::uint8_t> bytes = bytes_of(busy_record());
    CalcState s{};
    for (auto _ : st) {
        benchmark::DoNotOptimize(loadStateImage(bytes.data(), bytes.size(), s));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadStateImage);

// Reading the file from disk and loading it.
void BM_ReadStateFile(benchmark::State& st) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zentra-bench-state.bin";
    writeStateFile(path, busy_record());
    CalcState s{};
    for (auto _ : st) benchmark::DoNotOptimize(readStateFile(path, s));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadStateFile);

}  // namespace

BENCHMARK_MAIN();
