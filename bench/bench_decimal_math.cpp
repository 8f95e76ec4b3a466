// The elementary functions beside Intel's BID64 on the same 12-digit
// arguments. Run: bench_decimal_math --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true. Each Ours/Bid64 pair evaluates the
// same function on the same values; compare them within one run (the
// machines are noisy across runs). Ours returns the 15-digit working result
// (callers round it once), BID64 a correctly rounded 16-digit one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "bench_decimal_values.h"
#include "decimal/bcd_math.h"

#ifdef ZENTRA_HAVE_BID64
// With all three macros at 0, the library's functions take their arguments by value and receive
// the rounding mode and a flags pointer as explicit parameters, the shape that BidUnary and
// BidBinary declare. They must be defined before bid_conf.h is included, because that header reads
// them.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>
#endif

namespace {

// The loops wrap their index with & (kCount - 1), which equals % kCount for a power of two only:
// after 1023 comes 1024 & 1023 = 0.
constexpr std::size_t kCount = 1024;  // a power of two

// Argument sets: 12-digit values with exponents in [lo, hi], signed or not.
enum Set { kPositive, kBelow100, kBelow1, kAtLeast1, kPowBase, kRootDegree, kSetCount };

struct SetShape {
    int lo, hi;
    bool signed_values;
};
// Indexed by Set, so the rows must keep the order of the enum. A Set added without a row would
// silently get {0, 0, false}.
constexpr SetShape kShapes[kSetCount] = {
    {-12, 12, false},  // kPositive: sqrt, logarithms, atan
    {-3, 1, true},  // kBelow100: exp, trigonometric and hyperbolic functions, exponents
    {-6, -1, true},  // kBelow1: asin, acos, atanh, ln1p
    {0, 6, false},  // kAtLeast1: acosh
    {-1, 1, false},  // kPowBase: 0.1 .. 100
    {0, 0, false},  // kRootDegree: 1 .. 10
};

// b[s][i] is parsed from the text of x[s][i], so both sides of a pair see the same number at the
// same index.
struct Values {
    BcdReal x[kSetCount][kCount];
#ifdef ZENTRA_HAVE_BID64
    BID_UINT64 b[kSetCount][kCount];
#endif
};

// The tables are built on the first call and then shared by all benchmarks. Each benchmark calls
// this before its timed loop, so the generation is never measured.
const Values& values() {
    static Values* vals = [] {
        auto* v = new Values;
        // One generator feeds all sets in turn. A signed value takes 14 draws and an unsigned one
        // 13, so changing signed_values in one row also changes the values of the sets after it.
        std::mt19937_64 rng(20261215);
        // random_bcd12 passes 40 to snprintf as the buffer size, so this array must not be made
        // smaller.
        char text[40];
        for (int s = 0; s < kSetCount; ++s) {
            for (std::size_t i = 0; i < kCount; ++i) {
                v->x[s][i] = random_bcd12(rng, kShapes[s].lo, kShapes[s].hi, kShapes[s].signed_values, text);
#ifdef ZENTRA_HAVE_BID64
                unsigned flags = 0;
                // Twelve digits fit in BID64's sixteen, so the conversion is exact and the flags
                // can be dropped.
                v->b[s][i] = bid64_from_string(text, BID_ROUNDING_TO_NEAREST, &flags);
#endif
            }
        }
        return v;
    }();
    return *vals;
}

using Unary = ErrorCode (*)(const BcdReal&, BcdReal&);
using Angle = ErrorCode (*)(const BcdReal&, AngleMode, BcdReal&);
using Binary = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);

// F and S are template arguments, so the compiler knows the function called and no pointer is
// loaded in the loop. The status is kept alive but not tested, so a call that returns an error is
// timed like the others.
template <Unary F, Set S>
void Ours(benchmark::State& state) {
    const Values& v = values();
    std::size_t i = 0;
    for (auto _ : state) {
        BcdReal r;
        const ErrorCode s = F(v.x[S][i], r);
        keep(r);
        keep(s);
        i = (i + 1) & (kCount - 1);
    }
}

template <Angle F, Set S, AngleMode M>
void OursAngle(benchmark::State& state) {
    const Values& v = values();
    std::size_t i = 0;
    for (auto _ : state) {
        BcdReal r;
        const ErrorCode s = F(v.x[S][i], M, r);
        keep(r);
        keep(s);
        i = (i + 1) & (kCount - 1);
    }
}

// SY supplies the first argument and SX the second, both at index i, so each pass repeats the same
// 1024 pairs.
template <Binary F, Set SY, Set SX>
void OursBinary(benchmark::State& state) {
    const Values& v = values();
    std::size_t i = 0;
    for (auto _ : state) {
        BcdReal r;
        const ErrorCode s = F(v.x[SY][i], v.x[SX][i], r);
        keep(r);
        keep(s);
        i = (i + 1) & (kCount - 1);
    }
}

#ifdef ZENTRA_HAVE_BID64
using BidUnary = BID_UINT64 (*)(BID_UINT64, unsigned int, unsigned int*);
using BidBinary = BID_UINT64 (*)(BID_UINT64, BID_UINT64, unsigned int, unsigned int*);

template <BidUnary F, Set S>
void Bid64(benchmark::State& state) {
    const Values& v = values();
    std::size_t i = 0;
    // The library only adds status bits to this word, so one variable serves all iterations
    // without a reset.
    unsigned flags = 0;
    for (auto _ : state) {
        const BID_UINT64 r = F(v.b[S][i], BID_ROUNDING_TO_NEAREST, &flags);
        keep(r);
        i = (i + 1) & (kCount - 1);
    }
    keep(flags);
}

template <BidBinary F, Set SY, Set SX>
void Bid64Binary(benchmark::State& state) {
    const Values& v = values();
    std::size_t i = 0;
    unsigned flags = 0;
    for (auto _ : state) {
        const BID_UINT64 r = F(v.b[SY][i], v.b[SX][i], BID_ROUNDING_TO_NEAREST, &flags);
        keep(r);
        i = (i + 1) & (kCount - 1);
    }
    keep(flags);
}
#endif

}  // namespace

// The part before the slash is shared by the two sides, so a filter such as ^ln/ selects exactly
// one pair.
BENCHMARK(Ours<bcd_sqrt_wp, kPositive>)->Name("sqrt/Ours");
BENCHMARK(Ours<bcd_ln, kPositive>)->Name("ln/Ours");
BENCHMARK(Ours<bcd_log10, kPositive>)->Name("log10/Ours");
BENCHMARK(Ours<bcd_ln1p, kBelow1>)->Name("ln1p/Ours");
BENCHMARK(Ours<bcd_exp, kBelow100>)->Name("exp/Ours");
BENCHMARK(Ours<bcd_expm1, kBelow100>)->Name("expm1/Ours");
// Bases lie from 0.1 to below 100 and exponents below 100 in magnitude, so results stay between
// 1e-200 and 1e200, inside BID64's range.
BENCHMARK(OursBinary<bcd_pow, kPowBase, kBelow100>)->Name("pow/Ours");
// root and sin_degrees are the two rows without a Bid64 partner below.
BENCHMARK(OursBinary<bcd_root, kPowBase, kRootDegree>)->Name("root/Ours");
BENCHMARK(OursAngle<bcd_sin, kBelow100, ANGLE_RADIANS>)->Name("sin/Ours");
BENCHMARK(OursAngle<bcd_cos, kBelow100, ANGLE_RADIANS>)->Name("cos/Ours");
BENCHMARK(OursAngle<bcd_tan, kBelow100, ANGLE_RADIANS>)->Name("tan/Ours");
BENCHMARK(OursAngle<bcd_sin, kBelow100, ANGLE_DEGREES>)->Name("sin_degrees/Ours");
BENCHMARK(OursAngle<bcd_asin, kBelow1, ANGLE_RADIANS>)->Name("asin/Ours");
BENCHMARK(OursAngle<bcd_acos, kBelow1, ANGLE_RADIANS>)->Name("acos/Ours");
BENCHMARK(OursAngle<bcd_atan, kPositive, ANGLE_RADIANS>)->Name("atan/Ours");
BENCHMARK(Ours<bcd_sinh, kBelow100>)->Name("sinh/Ours");
BENCHMARK(Ours<bcd_cosh, kBelow100>)->Name("cosh/Ours");
BENCHMARK(Ours<bcd_tanh, kBelow100>)->Name("tanh/Ours");
BENCHMARK(Ours<bcd_asinh, kPositive>)->Name("asinh/Ours");
BENCHMARK(Ours<bcd_acosh, kAtLeast1>)->Name("acosh/Ours");
// The largest magnitude in kBelow1 is 0.999999999999, so the poles of atanh at 1 and -1 are never
// hit.
BENCHMARK(Ours<bcd_atanh, kBelow1>)->Name("atanh/Ours");
#ifdef ZENTRA_HAVE_BID64
// Each row must name the same Set as its Ours row, or the two would time different arguments.
BENCHMARK(Bid64<bid64_sqrt, kPositive>)->Name("sqrt/Bid64");
BENCHMARK(Bid64<bid64_log, kPositive>)->Name("ln/Bid64");
BENCHMARK(Bid64<bid64_log10, kPositive>)->Name("log10/Bid64");
BENCHMARK(Bid64<bid64_log1p, kBelow1>)->Name("ln1p/Bid64");
BENCHMARK(Bid64<bid64_exp, kBelow100>)->Name("exp/Bid64");
BENCHMARK(Bid64<bid64_expm1, kBelow100>)->Name("expm1/Bid64");
BENCHMARK(Bid64Binary<bid64_pow, kPowBase, kBelow100>)->Name("pow/Bid64");
BENCHMARK(Bid64<bid64_sin, kBelow100>)->Name("sin/Bid64");
BENCHMARK(Bid64<bid64_cos, kBelow100>)->Name("cos/Bid64");
BENCHMARK(Bid64<bid64_tan, kBelow100>)->Name("tan/Bid64");
BENCHMARK(Bid64<bid64_asin, kBelow1>)->Name("asin/Bid64");
BENCHMARK(Bid64<bid64_acos, kBelow1>)->Name("acos/Bid64");
BENCHMARK(Bid64<bid64_atan, kPositive>)->Name("atan/Bid64");
BENCHMARK(Bid64<bid64_sinh, kBelow100>)->Name("sinh/Bid64");
BENCHMARK(Bid64<bid64_cosh, kBelow100>)->Name("cosh/Bid64");
BENCHMARK(Bid64<bid64_tanh, kBelow100>)->Name("tanh/Bid64");
BENCHMARK(Bid64<bid64_asinh, kPositive>)->Name("asinh/Bid64");
BENCHMARK(Bid64<bid64_acosh, kAtLeast1>)->Name("acosh/Bid64");
BENCHMARK(Bid64<bid64_atanh, kBelow1>)->Name("atanh/Bid64");
#endif

BENCHMARK_MAIN();
