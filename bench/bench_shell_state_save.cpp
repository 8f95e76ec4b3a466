// The idle-time save: what a key costs the calculator thread for being
// watched, what a background save costs when nothing changed (the record is
// taken and compared) and when it writes (a temporary file, synced, renamed),
// the processor time of an idle emulator whose saver is running, and how
// often saves come while keys keep changing the record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "core/key_codes.h"
#include "shell/emulator.h"
#include "shell/state_keeper.h"

namespace {

std::filesystem::path scratchFile(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / ("zentra-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The calculator thread's share per key: the change notice (a lock and a
// wake-up of the saver).
void BM_ChangeNotice(benchmark::State& state) {
    NoWindowServices window;
    Emulator emulator(window);
    emulator.startUp({});
    StateKeeper keeper(emulator, scratchFile("notice.bin"), {.idle = std::chrono::hours(1)});
    keeper.start();
    for (auto _ : state) keeper.noteChange();
}
BENCHMARK(BM_ChangeNotice);

// A background save that finds the record as it was last written: the record
// is taken between two keys and compared; nothing is written.
void BM_IdleSaveUnchanged(benchmark::State& state) {
    NoWindowServices window;
    Emulator emulator(window);
    emulator.startUp({});
    StateKeeper keeper(emulator, scratchFile("unchanged.bin"));
    if (!keeper.saveNow()) state.SkipWithError("the first save failed");
    for (auto _ : state) benchmark::DoNotOptimize(keeper.saveNow().error.value());
    state.counters["files_written"] = double(keeper.writes());
}
BENCHMARK(BM_IdleSaveUnchanged)->Unit(benchmark::kMicrosecond);

// A background save after a change: taken, compared, written durably.
void BM_IdleSaveChanged(benchmark::State& state) {
    NoWindowServices window;
    Emulator emulator(window);
    emulator.startUp({});
    StateKeeper keeper(emulator, scratchFile("changed.bin"));
    int x = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emulator.runExclusive([&x](CalcState& s) { s.reg_x = packed_small_int(++x % 1000); });
        state.ResumeTiming();
        if (!keeper.saveNow()) state.SkipWithError("a save failed");
    }
    state.counters["files_written"] = double(keeper.writes());
}
BENCHMARK(BM_IdleSaveChanged)->Unit(benchmark::kMicrosecond);

// Processor time of the whole process over two seconds with the calculator
// and its saver idle, after a change was saved, as a percentage of one core.
void BM_IdleCpuWithSaver(benchmark::State& state) {
    NoWindowServices window;
    Emulator emulator(window);
    emulator.startUp({});
    StateKeeper keeper(emulator, scratchFile("idle.bin"),
                       {.idle = std::chrono::milliseconds(50), .minInterval = std::chrono::milliseconds(50)});
    keeper.start();
    emulator.pressKey(KEY_5);
    emulator.releaseKey(KEY_5);
    while (keeper.writes() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double percent = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        percent = 100.0 * (processCpuSeconds() - cpu0) / wall.count();
    }
    state.counters["cpu_percent"] = percent;
    state.counters["files_written"] = double(keeper.writes());
}
BENCHMARK(BM_IdleCpuWithSaver)->Iterations(1)->Unit(benchmark::kMillisecond);

// Saves per second while keys keep changing the record for 12 s: a key every
// range(0) ms (alternately 5 and +, so that the sum keeps changing), with the
// usual timing or with no idle wait at all (range(1) = 0), where only the
// interval between saves holds them back. The target: at most one a second.
void BM_SaveRateWhileKeying(benchmark::State& state) {
    NoWindowServices window;
    Emulator emulator(window);
    emulator.startUp({});
    StateKeeper::Timing timing;
    timing.idle = std::chrono::milliseconds(state.range(1));
    StateKeeper keeper(emulator, scratchFile("rate.bin"), timing);
    keeper.start();
    const auto every = std::chrono::milliseconds(state.range(0));
    constexpr auto span = std::chrono::seconds(12);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; std::chrono::steady_clock::now() - start < span; ++i) {
            const KeyCode key = i % 2 ? KEY_PLUS : KEY_5;
            emulator.pressKey(key);
            emulator.releaseKey(key);
            std::this_thread::sleep_for(every);
        }
    }
    state.counters["saves_per_second"] = double(keeper.writes()) / double(span.count());
}
BENCHMARK(BM_SaveRateWhileKeying)
    ->Args({100, 2000})
    ->Args({2100, 2000})
    ->Args({100, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(scratchFile("x").parent_path(), ec);
    return 0;
}
