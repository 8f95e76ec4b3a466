// The TVM-family engines beside plain double-precision versions of the same
// computations. Run: bench_finance_tvm --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true and compare each Ours/Double pair
// within one run. The "iterations" counter is the engine's own count (Newton
// steps, payments, function evaluations).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "bench_decimal_values.h"
#include "decimal/bcd_arith.h"
#include "decimal/interruption.h"
#include "finance/amortization.h"
#include "finance/interest_conversion.h"
#include "finance/tvm.h"

namespace {

// A decimal literal ("-1264.13604699", at most 15 digits, no exponent).
BcdReal dec(const char* text) {
    // The exponent starts at -1 and gains one for each significant digit before the point, so 360
    // ends at 2 and 6.5 at 0.
    BcdReal r{KIND_POSITIVE, -1, 0, 0};
    if (*text == '-') {
        r.kind = KIND_NEGATIVE;
        ++text;
    }
    std::uint64_t m = 0;
    int digits = 0, int_digits = -1;
    for (int pos = 0; *text != 0; ++text) {
        if (*text == '.') {
            int_digits = pos;
            continue;
        }
        const int d = *text - '0';
        ++pos;
        // Leading zeros add no digit to the mantissa. After the point each one lowers the
        // exponent: 0.05 goes from -1 to -2, which is 5E-2.
        if (digits == 0 && d == 0) {
            if (int_digits >= 0) --r.exponent;
            continue;
        }
        if (digits == 0 && int_digits < 0) r.exponent = -1;
        m = m << 4 | static_cast<std::uint64_t>(d);
        ++digits;
        if (int_digits < 0) ++r.exponent;
    }
    // Text with nothing but zeros becomes the standard zero, and a minus sign in front of it is
    // dropped.
    if (digits == 0) return BCD_ZERO;
    // Moves the first digit to the top of the fifteen: 6.5 has two digits, so 0x65 goes up by 13
    // digits or 52 bits. More than fifteen digits would make the shift count negative.
    bcd_set_mantissa(r, m << (4 * (15 - digits)));
    return r;
}

// The 30-year loan: N 360, I/YR 6.5, PV 200000, PMT -1264.13604699, FV 0.
TvmValues loan() {
    return {dec("360"), dec("6.5"), dec("200000"), dec("-1264.13604699"), BCD_ZERO, dec("12"), dec("12")};
}

// Passed as the context pointer of an Interruption, it counts how often an engine polls and
// answers false, so it never asks for a stop. The benchmarks reset polls before each solve, so the
// counter shows the last solve alone.
struct Counter {
    int polls = 0;
    static bool check(void* context, int) {
        ++static_cast<Counter*>(context)->polls;
        return false;
    }
};

// ---- I/YR ----

void BM_IYR_Ours(benchmark::State& state) {
    TvmValues v = loan();
    v.iyr = BCD_ZERO;
    Counter counter;
    BcdReal r;
    for (auto _ : state) {
        counter.polls = 0;
        tvmSolveIYR(v, false, Interruption{&Counter::check, &counter}, r);
        keep(r);
    }
    state.counters["iterations"] = counter.polls;
}

// The same Newton iteration on ln(1+r) in doubles, from r = 0, in reversed
// time when the payments flow against the first value.
double iyr_double(double n, double pv, double pmt, double fv, int& steps) {
    // The last payment falls together with fv, so the two are merged and the payment sum covers n
    // - 1 terms.
    double s = pv, d = fv + pmt;
    // For the loan, pv and pmt differ in sign, so the ends are swapped: s becomes -1264.14 and d
    // 200000. All terms of g then share one sign, and the argument of the logarithm below stays
    // positive.
    const bool reversed = s != 0 && (s < 0) != (pmt < 0);
    if (reversed) std::swap(s, d);
    double r = 0;
    steps = 0;
    int last_digit_steps = 0;
    for (int k = 0; k < 200; ++k) {
        ++steps;
        const double lg = std::log1p(r);
        const double f1 = std::exp((n - 1) * lg);
        const double a1 = r == 0 ? n - 1 : std::expm1((n - 1) * lg) / r;
        const double g = (1 + r) * (pmt * a1 + s * f1);
        const double a2 = r == 0 ? n : std::expm1(n * lg) / r;
        const double diff = n - a2;
        // Near r = 0, n - a2 is the difference of two almost equal numbers, so the first three
        // terms of the binomial series replace the quotient. The switch comes when the difference
        // drops below 1e-5 * n, or 0.0036 for 360 payments.
        const double slope = (r == 0 || std::fabs(diff) < 1e-5 * n)
                                 ? -(n * (n - 1) / 2) * (1 + (n - 2) / 3 * r * (1 + (n - 3) / 4 * r))
                                 : diff / r;
        // The derivative of g by ln(1 + r), so big_r turns the logarithm of the remaining ratio v
        // into a step in ln(1 + r). At r = 0 the loan has v = 200000 / 455089 = 0.439.
        const double w = (1 + r) * slope * pmt + n * g;
        const double big_r = g / w;
        const double v = -d / g;
        const double next = r + (1 + r) * std::expm1(big_r * std::log(v));
        // The step away from r = 0 is rated 1, so it can't end the loop, and a step of zero length
        // there doesn't divide 0 by 0.
        const double relative = r == 0 ? 1 : std::fabs((next - r) / next);
        r = next;
        // Rounding can keep r moving in its last digits, so the sixteenth step below 1e-14 also
        // ends the loop.
        if (relative < 1e-15 || (relative < 1e-14 && ++last_digit_steps == 16)) break;
    }
    // Reversing time inverts the growth factor, so the forward rate is 1 / (1 + r) - 1. The 1200
    // below is twelve periods a year times 100 for percent.
    if (reversed) r = -r / (1 + r);
    return 1200 * r;
}

void BM_IYR_Double(benchmark::State& state) {
    int steps = 0;
    double n = 360, pv = 200000, pmt = -1264.13604699, fv = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        double r = iyr_double(n, pv, pmt, fv, steps);
        benchmark::DoNotOptimize(r);
    }
    state.counters["iterations"] = steps;
}

// ---- N ----

void BM_N_Ours(benchmark::State& state) {
    const TvmValues v = loan();
    BcdReal r;
    for (auto _ : state) {
        tvmSolveN(v, false, r);
        keep(r);
    }
}

void BM_N_Double(benchmark::State& state) {
    double i = 6.5 / 1200, pv = 200000, pmt = -1264.13604699, fv = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(i);
        double q = (pv + fv) / (i * fv - pmt);
        double t = i * q;
        if (t >= 0) t = i * (pv + fv) / (i * pv + pmt);
        double n = -std::log1p(-t) / std::log1p(i);
        benchmark::DoNotOptimize(n);
    }
}

// ---- PMT ----

void BM_PMT_Ours(benchmark::State& state) {
    const TvmValues v = loan();
    BcdReal r;
    for (auto _ : state) {
        tvmSolvePMT(v, false, r);
        keep(r);
    }
}

void BM_PMT_Double(benchmark::State& state) {
    double iyr = 6.5, n = 360, pv = 200000, fv = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(iyr);
        const double i = iyr / 1200;
        const double x = -n * std::log1p(i);
        // expm1(x) is negative for a positive rate, so a is the annuity factor with its sign
        // turned and the payment comes out opposite to pv. Here a is about -158.21, and 200000 /
        // -158.21 gives -1264.14. The rate must not be zero.
        const double f = std::exp(x), a = std::expm1(x) / i;
        double pmt = (pv + fv * f) / a;
        benchmark::DoNotOptimize(pmt);
    }
}

// ---- 360-payment amortization, cent rounding ----

void BM_Amort360_Ours(benchmark::State& state) {
    TvmValues v = loan();
    v.pmt = dec("-1264.14");
    Counter counter;
    AmortResult r;
    for (auto _ : state) {
        counter.polls = 0;
        amortRange(BCD_ONE, dec("360"), v, false, 2, Interruption{&Counter::check, &counter}, r);
        keep(r);
    }
    state.counters["iterations"] = counter.polls;
}

void BM_Amort360_Double(benchmark::State& state) {
    double i = 6.5 / 1200, pv = 200000, pmt = -1264.14;
    for (auto _ : state) {
        benchmark::DoNotOptimize(i);
        double b = std::round(pv * 100) / 100, principal = 0, interest = 0;
        for (int k = 1; k <= 360; ++k) {
            // The interest is rounded before it is used, so each balance stays at whole cents up
            // to binary error. Payment 1 accrues 1083.33, which leaves -1264.14 + 1083.33 =
            // -180.81 for principal and a balance of 199819.19.
            const double accrued = std::round(b * i * 100) / 100;
            const double q = pmt + accrued;
            b += q;
            principal += q;
            // Interest is summed with a negative sign to match the payment, as principal already
            // is.
            interest -= std::fabs(accrued);
        }
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(principal);
        benchmark::DoNotOptimize(interest);
    }
    state.counters["iterations"] = 360;
}

// ---- interest conversion: C/YR from Nom 12 %, Eff 12.6825030132 % ----

void BM_IConvPeriods_Ours(benchmark::State& state) {
    const BcdReal nom = dec("12");
    const BcdReal eff = dec("12.6825030132");
    Counter counter;
    BcdReal c;
    for (auto _ : state) {
        counter.polls = 0;
        iconvPeriods(nom, eff, Interruption{&Counter::check, &counter}, c);
        keep(c);
    }
    state.counters["iterations"] = counter.polls;
}

// The same equation by a secant method in doubles, from the same guesses.
void BM_IConvPeriods_Double(benchmark::State& state) {
    double n = 0.12, e = 0.126825030132;
    int evaluations = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        const double target = std::log1p(e);
        auto f = [&](double c) {
            ++evaluations;
            // Zero where (1 + n / c)^c = 1 + e, compared as logarithms. 1.01^12 is 1.126825030132
            // to twelve places, so the second guess, 12, is already the root up to the rounding of
            // e.
            return c * std::log1p(n / c) - target;
        };
        evaluations = 0;
        double a = 1, b = 12, fa = f(a), fb = f(b);
        // Equal function values would make the secant's divisor zero, so that test has to come
        // before the step.
        for (int k = 0; k < 100 && fb != 0 && fb != fa && std::fabs(b - a) > 1e-12 * std::fabs(b); ++k) {
            double c = b - fb * (b - a) / (fb - fa);
            // Written as a negated comparison so that a NaN is caught too. Halving b keeps c
            // positive, as n / c and its logarithm require.
            if (!(c > 0)) c = b / 2;
            a = b;
            fa = fb;
            b = c;
            fb = f(b);
        }
        benchmark::DoNotOptimize(b);
    }
    state.counters["iterations"] = evaluations;
}

}  // namespace

// The two sides of a pair are registered together, so they run one after the other and print on
// neighbouring rows.
BENCHMARK(BM_IYR_Ours);
BENCHMARK(BM_IYR_Double);
BENCHMARK(BM_N_Ours);
BENCHMARK(BM_N_Double);
BENCHMARK(BM_PMT_Ours);
BENCHMARK(BM_PMT_Double);
BENCHMARK(BM_Amort360_Ours);
BENCHMARK(BM_Amort360_Double);
BENCHMARK(BM_IConvPeriods_Ours);
BENCHMARK(BM_IConvPeriods_Double);

BENCHMARK_MAIN();
