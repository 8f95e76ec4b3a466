// blackScholes beside the same formula in doubles (std::erfc for the normal
// tail), and the volatility estimate of a 50-price series. Run:
// bench_finance_black_scholes --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true and compare each Ours/Double pair
// within one run. The call and put counters show the values both reach.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench_decimal_values.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_arith.h"
#include "finance/black_scholes.h"
#include "stats/stat_data.h"

namespace {

BcdReal integer(std::int32_t n) {
    BcdReal r;
    bcd_from_int(n, r);
    return r;
}

// n / 10^places.
BcdReal fixed(std::int32_t n, int places) {
    BcdReal r = integer(n);
    // The exponent belongs to the leading digit, so lowering it by one divides by ten: 45 is
    // 4.5E1, and one place makes it 4.5E0. A zero keeps the exponent bcd_from_int gave it.
    if (!bcd_is_zero(r)) r.exponent -= places;
    return r;
}

double as_double(const BcdReal& x) {
    if (!bcd_is_finite(x)) return NAN;
    double m = 0;
    const std::uint64_t digits = bcd_mantissa(x);
    // Reads the fifteen BCD digits from the top one, in bits 56 to 59, downwards. The integer
    // stays below 10^15 and is therefore exact in a double. For 4.5 it is 450000000000000, and
    // with exponent 0 the factor 10^-14 restores 4.5.
    for (int k = 14; k >= 0; --k) m = m * 10 + static_cast<double>((digits >> (4 * k)) & 0xF);
    return (x.kind == KIND_NEGATIVE ? -m : m) * std::pow(10.0, x.exponent - 14);
}

// S 100, K 110, T 0.75 years, r 4.5 %, sigma 35 %, q 1.5 %: every term in play.
const BlackScholesInputs INPUTS{integer(100), integer(110), fixed(45, 1), fixed(75, 2), integer(35), fixed(15, 1)};

void BM_BlackScholes_Ours(benchmark::State& state) {
    BlackScholesPrices prices{};
    for (auto _ : state) {
        blackScholes(INPUTS, prices);
        keep(prices);
    }
    state.counters["call"] = as_double(prices.call);
    state.counters["put"] = as_double(prices.put);
}

struct DoublePrices {
    double call, put;
};

// Q(z) = P(Z > z) = erfc(z / sqrt 2) / 2.
double upper_tail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

// Takes r, sigma and q in percent, and needs t and sigma above zero because spread is a divisor.
// For the benchmark's inputs spread is 0.3031, d1 is -0.0887 and d2 is -0.3918.
DoublePrices black_scholes_double(double s, double k, double r, double t, double sigma, double q) {
    r /= 100;
    sigma /= 100;
    q /= 100;
    const double spread = sigma * std::sqrt(t);
    const double d1 = (std::log(s / k) + (r - q + sigma * sigma / 2) * t) / spread;
    const double d2 = d1 - spread;
    const double s_now = s * std::exp(-q * t);
    const double k_now = k * std::exp(-r * t);
    // N(d) is written as upper_tail(-d) rather than 1 - upper_tail(d), which would lose digits
    // where the tail is small.
    return {s_now * upper_tail(-d1) - k_now * upper_tail(-d2), k_now * upper_tail(d2) - s_now * upper_tail(d1)};
}

void BM_BlackScholes_Double(benchmark::State& state) {
    // These must repeat INPUTS value for value, or the call and put counters of the two versions
    // would no longer agree.
    double s = 100, k = 110, r = 4.5, t = 0.75, sigma = 35, q = 1.5;
    DoublePrices prices{};
    for (auto _ : state) {
        // Hides s from the optimiser, which could otherwise compute the prices once and leave the
        // loop empty.
        benchmark::DoNotOptimize(s);
        prices = black_scholes_double(s, k, r, t, sigma, q);
        benchmark::DoNotOptimize(prices);
    }
    state.counters["call"] = prices.call;
    state.counters["put"] = prices.put;
}

// A full pool of 50 prices, 100 + 3 sin(k) rounded to cents.
struct PriceSeries {
    PackedReal pool[2 * STAT_MAX_ITEMS] = {};
    double prices[STAT_MAX_ITEMS] = {};
    PriceSeries() {
        for (int k = 0; k < STAT_MAX_ITEMS; ++k) {
            // Both arrays come from the same whole number of cents: k = 1 gives 10252.44, rounded
            // to 10252, so each holds 102.52.
            const auto cents = static_cast<std::int32_t>(std::lround(10000 + 300 * std::sin(k)));
            prices[k] = cents / 100.0;
            pool[statFirstSlot(2 * STAT_MAX_ITEMS, k)] = bcd_pack(fixed(cents, 2));
        }
    }
    StatData data() const { return statData(pool, 2 * STAT_MAX_ITEMS, STAT_MAX_ITEMS); }
};
const PriceSeries SERIES;

void BM_Volatility_Ours(benchmark::State& state) {
    const StatData data = SERIES.data();
    BcdReal v{};
    for (auto _ : state) {
        blackScholesVolatility(data, v);
        keep(v);
    }
    state.counters["volatility"] = as_double(v);
}

void BM_Volatility_Double(benchmark::State& state) {
    double v = 0;
    for (auto _ : state) {
        // Fifty prices give 49 simple returns, each price over the one before it less 1.
        double returns[STAT_MAX_ITEMS - 1];
        double mean = 0;
        for (int k = 1; k < STAT_MAX_ITEMS; ++k) {
            returns[k - 1] = SERIES.prices[k] / SERIES.prices[k - 1] - 1;
            mean += returns[k - 1];
        }
        mean /= STAT_MAX_ITEMS - 1;
        double ssd = 0;
        for (double r : returns) ssd += (r - mean) * (r - mean);
        // The divisor is the number of returns less one, 48 for 49 returns, as for a sample
        // deviation. The factor 100 makes it a percentage per price interval; nothing here
        // annualises it.
        v = 100 * std::sqrt(ssd / (STAT_MAX_ITEMS - 2));
        benchmark::DoNotOptimize(v);
    }
    state.counters["volatility"] = v;
}

}  // namespace

BENCHMARK(BM_BlackScholes_Ours);
BENCHMARK(BM_BlackScholes_Double);
BENCHMARK(BM_Volatility_Ours);
BENCHMARK(BM_Volatility_Double);

BENCHMARK_MAIN();
