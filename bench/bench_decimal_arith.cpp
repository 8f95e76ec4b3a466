// The decimal arithmetic beside Intel's BID64 on the same 12-digit operands.
// Each Ours/Bid64 pair does the same operation on the same values. The
// machines are noisy: compare the pairs within one run, with repetitions
// interleaved so that both sides see the same load, and read the "min"
// statistic:
//   bench_decimal_arith --benchmark_repetitions=20 --benchmark_min_time=0.05
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_decimal_values.h"
#include "decimal/bcd_arith.h"

#ifdef ZENTRA_HAVE_BID64
// Times each decimal operation over a shared table of operands and, where the BID64 library is
// present, times its counterpart over the same values. The table is built on first use, before the
// timed loop starts, and index i means the same pair in each of its arrays. Every benchmark walks
// the table with a masked index and passes its results to keep, so that the compiler cannot
// discard the work. The registrations at the end name the two sides alike, which lets a filter
// such as "add/" select one pair.
#define DECIMAL_CALL_BY_REFERENCE 0
// With these settings the library takes the rounding mode and the flags pointer as arguments of
// each call, which is the signature BidOp expects. They must be defined before its headers are
// included.
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>
#endif

namespace {

// Operands cycle through the first n pairs (n from the benchmark's argument,
// a power of two). 1024 pairs repeat often enough that a modern branch
// predictor learns each library's data-dependent branches; 16384 do not,
// which is closer to operands that a calculator actually meets.
constexpr std::size_t kCount = 16384;

// Parallel arrays: the working, packed, quantum and dpd entries at i are all derived from x[i] and
// y[i], so a new array must be filled in the same loop to stay in step.
struct Operands {
    BcdReal x[kCount], y[kCount], working[kCount];
    PackedReal packed[kCount];
#ifdef ZENTRA_HAVE_BID64
    BID_UINT64 bx[kCount], by[kCount], bworking[kCount], bquantum[kCount], bdpd[kCount];
#endif
};

const Operands& operands() {
    // Built once and kept until the process ends. It lives on the heap because arrays of 16384
    // entries are too big to put on the stack comfortably.
    static Operands* ops = [] {
        auto* o = new Operands;
        // The fixed seed gives every run the same operands, so runs can be compared.
        std::mt19937_64 rng(20261215);
        char tx[40], ty[40];
        for (std::size_t i = 0; i < kCount; ++i) {
            o->x[i] = random_bcd12(rng, -12, 12, true, tx);
            o->y[i] = random_bcd12(rng, -12, 12, true, ty);
            bcd_mul_wp(o->x[i], o->y[i], o->working[i]);  // 15 digits to round
            o->packed[i] = bcd_pack(o->x[i]);
#ifdef ZENTRA_HAVE_BID64
            unsigned flags = 0;
            // Parsed from the text of the same random value, so both sides work on equal numbers.
            o->bx[i] = bid64_from_string(tx, BID_ROUNDING_TO_NEAREST, &flags);
            o->by[i] = bid64_from_string(ty, BID_ROUNDING_TO_NEAREST, &flags);
            // The exact product of two 12-digit numbers can have 24 digits; BID64 keeps 16, which
            // leaves Bid64Round12 something to round.
            o->bworking[i] = bid64_mul(o->bx[i], o->by[i], BID_ROUNDING_TO_NEAREST, &flags);
            // the quantum that keeps 12 significant digits of the product
            char q[16];
            // The exponent is that of the leading digit, so the twelfth digit lies 11 places
            // lower. For a product of 1234.56789012..., exponent 3 gives 1E-8: four digits before
            // the point and eight after.
            std::snprintf(q, sizeof q, "1E%d", o->working[i].exponent - 11);
            o->bquantum[i] = bid64_from_string(q, BID_ROUNDING_TO_NEAREST, &flags);
            o->bdpd[i] = bid_to_dpd64(o->bx[i]);
#endif
        }
        return o;
    }();
    return *ops;
}

using Op = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);

// The operation is a template argument, not a run-time pointer, so each instance is compiled for
// one known function.
template <Op op>
void Ours(benchmark::State& state) {
    const Operands& o = operands();
    // The mask wraps the index without a division: for 1024 it is 1023, and (1023 + 1) & 1023 is
    // 0. This holds only for powers of two, and the argument must not exceed kCount.
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        BcdReal r;
        const ErrorCode s = op(o.x[i], o.y[i], r);
        keep(r);
        keep(s);
        i = (i + 1) & mask;
    }
}

void OursRound12(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        // bcd_round12 rounds in place, so each pass works on a copy and the table keeps its
        // unrounded value. The cost of the copy is part of the measured time.
        BcdReal r = o.working[i];
        const ErrorCode s = bcd_round12(ERR_INEXACT, r);
        keep(r);
        keep(s);
        i = (i + 1) & mask;
    }
}

void OursPack(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        const PackedReal p = bcd_pack(o.x[i]);
        keep(p);
        i = (i + 1) & mask;
    }
}

void OursUnpack(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        // Reads the forms that bcd_pack made while the table was built, so packing is not timed
        // here.
        const BcdReal r = bcd_unpack(o.packed[i]);
        keep(r);
        i = (i + 1) & mask;
    }
}

#ifdef ZENTRA_HAVE_BID64
using BidOp = BID_UINT64 (*)(BID_UINT64, BID_UINT64, unsigned int, unsigned int*);

template <BidOp op>
void Bid64(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    // BID64 only ever adds to its status flags, so one variable can serve the whole loop; it is
    // kept once at the end.
    unsigned flags = 0;
    for (auto _ : state) {
        const BID_UINT64 r = op(o.bx[i], o.by[i], BID_ROUNDING_TO_NEAREST, &flags);
        keep(r);
        i = (i + 1) & mask;
    }
    keep(flags);
}

// Rounding a 16-digit product to 12 digits: quantize to the 12th digit.
void Bid64Round12(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    unsigned flags = 0;
    for (auto _ : state) {
        // quantize gives the result the exponent of its second operand: 1.234567890123456 with
        // quantum 1E-11 becomes 1.23456789012.
        const BID_UINT64 r = bid64_quantize(o.bworking[i], o.bquantum[i], BID_ROUNDING_TO_NEAREST, &flags);
        keep(r);
        i = (i + 1) & mask;
    }
    keep(flags);
}

// The stored form's nearest peer: conversion to and from the densely packed encoding.
void Bid64Pack(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        const BID_UINT64 r = bid_to_dpd64(o.bx[i]);
        keep(r);
        i = (i + 1) & mask;
    }
}

void Bid64Unpack(benchmark::State& state) {
    const Operands& o = operands();
    const std::size_t mask = static_cast<std::size_t>(state.range(0)) - 1;
    std::size_t i = 0;
    for (auto _ : state) {
        // The input was converted by bid_to_dpd64 during set-up, so only the way back is timed.
        const BID_UINT64 r = bid_dpd_to_bid64(o.bdpd[i]);
        keep(r);
        i = (i + 1) & mask;
    }
}
#endif

// Receives one value per repetition. The library computes statistics only when there are at least
// two repetitions, so a single run shows no "min" line.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// Each benchmark runs with 1024 and with 16384 pairs; both are powers of two, as the index mask
// requires.
BENCHMARK(Ours<bcd_add>)->Name("add/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_sub>)->Name("sub/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_mul>)->Name("mul/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_div>)->Name("div/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_add_wp>)->Name("add_wp/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_sub_wp>)->Name("sub_wp/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_mul_wp>)->Name("mul_wp/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Ours<bcd_div_wp>)->Name("div_wp/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(OursRound12)->Name("round12/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(OursPack)->Name("pack/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(OursUnpack)->Name("unpack/Ours")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
#ifdef ZENTRA_HAVE_BID64
BENCHMARK(Bid64<bid64_add>)->Name("add/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_sub>)->Name("sub/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_mul>)->Name("mul/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_div>)->Name("div/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
// BID64 has one form of each operation, so the same function stands beside both the plain and the
// _wp variant. The add and add_wp rows on this side do identical work, and a gap between them
// shows the noise of the run.
BENCHMARK(Bid64<bid64_add>)->Name("add_wp/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_sub>)->Name("sub_wp/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_mul>)->Name("mul_wp/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64<bid64_div>)->Name("div_wp/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64Round12)->Name("round12/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64Pack)->Name("pack/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
BENCHMARK(Bid64Unpack)->Name("unpack/Bid64")->ComputeStatistics("min", fastest)->Arg(1024)->Arg(kCount);
#endif

BENCHMARK_MAIN();
