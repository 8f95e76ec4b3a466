// solve_root on x^2 - 2 from the guesses 1 and 2, beside a plain double
// bracketing secant method (Illinois) on the same function and guesses.
// Run: bench_solver --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true. "evaluations" counts calls of
// the function.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_decimal_values.h"
#include "decimal/bcd_arith.h"
#include "solver/solve_root.h"

namespace {

constexpr BcdReal kTwo{KIND_POSITIVE, 0, 0, 0x02000000u};

void x_squared_minus_2(const BcdReal& x, void* context, BcdReal& f) {
    ++*static_cast<int*>(context);
    bcd_mul_wp(x, x, f);
    bcd_sub_wp(f, kTwo, f);
}

int keep_going(const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&, void*, int) { return 0; }

void BM_SolveRoot_Ours(benchmark::State& state) {
    int evaluations = 0;
    BcdReal r1, r2;
    for (auto _ : state) {
        evaluations = 0;
        solve_root(BCD_ONE, kTwo, x_squared_minus_2, keep_going, &evaluations, r1, r2);
        keep(r1);
        keep(r2);
    }
    state.counters["evaluations"] = evaluations;
}

void BM_SolveRoot_Double(benchmark::State& state) {
    int evaluations = 0;
    double lo = 1, hi = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lo);
        evaluations = 0;
        auto f = [&](double x) {
            ++evaluations;
            return x * x - 2;
        };
        // Regula falsi with the Illinois fix: a bracket end kept twice has
        // its value halved.
        double a = lo, b = hi, fa = f(a), fb = f(b);
        int kept = 0;
        while (fb != 0 && std::fabs(b - a) > 1e-15 * std::fabs(b) && evaluations < 200) {
            const double c = b - fb * (b - a) / (fb - fa);
            const double fc = f(c);
            if ((fc < 0) != (fb < 0)) {
                a = b;
                fa = fb;
                kept = 0;
            } else if (++kept >= 2) {
                fa /= 2;
            }
            b = c;
            fb = fc;
        }
        benchmark::DoNotOptimize(b);
    }
    state.counters["evaluations"] = evaluations;
}

}  // namespace

BENCHMARK(BM_SolveRoot_Ours);
BENCHMARK(BM_SolveRoot_Double);

BENCHMARK_MAIN();
