// Display text and calendar: bcd_format in its common modes (beside BID64's
// to-string on the same values when the library is there),
// date_from_day_number and both forms of date_days_between.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"

#ifdef ZENTRA_HAVE_BID64
// Times number formatting and date arithmetic on inputs prepared before each timed loop. The
// number texts are parsed once into BcdReal and, where the library is present, once into BID64, so
// both formatters see the same values in the same order. The date benchmarks start from one seeded
// list of day numbers, apart from the weekday format, which uses evenly spaced days. Results are
// written to memory and their address is passed to keep, which stops the compiler from removing
// the calls.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>
#endif

namespace {

// Keeps a result alive without Google Benchmark's DoNotOptimize, which
// GCC 12 miscompiles for 16-byte values.
template <class T>
inline void keep(T* p) {
    // The empty assembly takes the address and claims to touch memory, so the compiler must really
    // store the result first. A value returned in a register therefore has to be put in a variable
    // and passed by address.
    asm volatile("" : : "r"(p) : "memory");
}

// Four characters packed one per byte, the point lowest: 0x20452C2E.
constexpr std::uint32_t kChars = '.' | std::uint32_t{','} << 8 | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
// Packed the same way, lowest byte first: 12, 15 and 2 give 0x020F0C.
constexpr std::uint32_t kLimits = 12u | 15u << 8 | 2u << 16;

// Numbers as a display shows them: everyday amounts, long fractions,
// scientific magnitudes, negatives; as text and as BcdReal.
const char* const kTexts[] = {
    "0",
    "1",
    "-1",
    "0.5",
    "123.456",
    "-1234567.891",
    "123456789012",
    "1234567890123",
    "1E12",
    "0.333333333333",
    "0.00001",
    "1.5E-12",
    "9.99999999999E499",
    "-2.71828182846",
    "3.14159265359",
    "1000",
    "0.08",
    "-0.0000123456789",
    "987654.321",
    "12.5",
    "6.02214076E23",
    "-1.60217663E-19",
    "299792458",
    "0.000999999999999",
};

BcdReal parse(const char* text) {
    // The benchmark's inputs are plain; build them digit by digit.
    BcdReal x{KIND_POSITIVE, 0, 0, 0};
    const char* p = text;
    if (*p == '-') {
        x.kind = KIND_NEGATIVE;
        ++p;
    }
    std::uint64_t m = 0;
    // total counts every digit, int_digits those before the point (-1 until a point is seen), lead
    // is the index of the first nonzero digit, and kept counts the digits stored.
    int kept = 0, int_digits = -1, total = 0, lead = -1, exp10 = 0;
    for (; *p != '\0' && *p != 'E'; ++p) {
        if (*p == '.') {
            int_digits = total;
            continue;
        }
        if (*p != '0' && lead < 0) lead = total;
        // The first significant digit goes to the highest of 15 four-bit places, so "123.456"
        // gives 0x123456000000000. Digits past the fifteenth are dropped without rounding but
        // still counted in total, which keeps the exponent right.
        if (lead >= 0 && kept < 15) m |= static_cast<std::uint64_t>(*p - '0') << (4 * (14 - kept++));
        ++total;
    }
    if (*p == 'E') std::sscanf(p + 1, "%d", &exp10);
    if (int_digits < 0) int_digits = total;
    // No nonzero digit was found, so there is no leading digit to take an exponent from.
    if (lead < 0) return BCD_ZERO;
    // The exponent belongs to the leading digit: "123.456" gives 3 - 1 - 0 = 2, and "0.00001"
    // gives 1 - 1 - 5 = -5.
    x.exponent = int_digits - 1 - lead + exp10;
    bcd_set_mantissa(x, m);
    return x;
}

std::vector<BcdReal> numbers() {
    std::vector<BcdReal> v;
    for (const char* t : kTexts) v.push_back(parse(t));
    return v;
}

// values must not be empty, since the first entry is read before any check.
void format_all(benchmark::State& state, unsigned flags, const std::vector<BcdReal>& values) {
    char buf[32];
    std::size_t i = 0;
    for (auto _ : state) {
        keep(bcd_format(values[i], buf, kChars, kLimits, flags));
        keep(buf);
        // Wraps by comparison because the list of 24 texts is not a power of two.
        if (++i == values.size()) i = 0;
    }
}

void BM_format_mode0(benchmark::State& state) { format_all(state, BCD_FMT_ALL, numbers()); }
void BM_format_fixed2(benchmark::State& state) { format_all(state, BCD_FMT_FIXED, numbers()); }

void BM_format_date_weekday(benchmark::State& state) {
    std::vector<BcdReal> dates;
    // Gives 64 dates over about 17 years. As 97 is not a multiple of 7, the weekday changes at
    // each step and all seven occur.
    for (std::int32_t n = 150000; n < 150000 + 64 * 97; n += 97) {
        BcdReal d;
        date_from_day_number(n, d, false);
        dates.push_back(d);
    }
    format_all(state, BCD_FMT_WEEKDAY, dates);
}

#ifdef ZENTRA_HAVE_BID64
void BM_bid64_to_string(benchmark::State& state) {
    std::vector<BID_UINT64> values;
    _IDEC_flags flags = 0;
    for (const char* t : kTexts)
        values.push_back(bid64_from_string(const_cast<char*>(t), BID_ROUNDING_TO_NEAREST, &flags));
    char buf[64];
    std::size_t i = 0;
    for (auto _ : state) {
        bid64_to_string(buf, values[i], &flags);
        keep(buf);
        if (++i == values.size()) i = 0;
    }
}
BENCHMARK(BM_bid64_to_string);
#endif

std::vector<std::int32_t> day_numbers() {
    std::mt19937 rng(1);
    std::vector<std::int32_t> v(1024);
    // The + 1 makes the last day reachable; the fixed seed repeats the same days in every run.
    for (auto& n : v) n = DATE_FIRST_DAY + static_cast<std::int32_t>(rng() % (DATE_LAST_DAY - DATE_FIRST_DAY + 1));
    return v;
}

void BM_date_from_day_number(benchmark::State& state) {
    const auto days = day_numbers();
    BcdReal out;
    std::size_t i = 0;
    for (auto _ : state) {
        date_from_day_number(days[i], out, false);
        keep(&out);
        // The mask depends on day_numbers returning exactly 1024 entries.
        i = (i + 1) & 1023;
    }
}

void days_between(benchmark::State& state, bool is_360) {
    const auto days = day_numbers();
    std::vector<BcdReal> dates(days.size());
    for (std::size_t k = 0; k < days.size(); ++k) date_from_day_number(days[k], dates[k], false);
    BcdReal out;
    std::size_t i = 0;
    for (auto _ : state) {
        // Makes the compiler assume that memory has changed, so it cannot reuse the previous
        // pass's result.
        keep(&out);
        // Neighbours in a random list come in either order, so both earlier-first and later-first
        // pairs are timed; the last date pairs with the first.
        date_days_between(dates[i], dates[(i + 1) & 1023], out, false, is_360);
        keep(&out);
        i = (i + 1) & 1023;
    }
}

void BM_date_days_between_actual(benchmark::State& state) { days_between(state, false); }
void BM_date_days_between_360(benchmark::State& state) { days_between(state, true); }

// Parsing and packing happen during set-up, so this times only the overload that takes two packed
// dates, without the cost of decoding a BcdReal.
void BM_date_days_between_keys(benchmark::State& state) {
    const auto days = day_numbers();
    std::vector<PackedDate> keys;
    for (std::int32_t n : days) {
        BcdReal d;
        date_from_day_number(n, d, false);
        unsigned dd, mm, yy;
        bool leap;
        date_parse(d, dd, mm, yy, leap, false);
        keys.push_back(date_pack(dd, mm, yy, leap));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        std::int32_t g = date_days_between(keys[i], keys[(i + 1) & 1023], false);
        keep(&g);
        i = (i + 1) & 1023;
    }
}

}  // namespace

BENCHMARK(BM_format_mode0);
BENCHMARK(BM_format_fixed2);
BENCHMARK(BM_format_date_weekday);
BENCHMARK(BM_date_from_day_number);
BENCHMARK(BM_date_days_between_actual);
BENCHMARK(BM_date_days_between_360);
BENCHMARK(BM_date_days_between_keys);

BENCHMARK_MAIN();
