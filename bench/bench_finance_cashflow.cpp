// Cash-flow, bond and depreciation engines beside plain double-precision
// versions of the same computations: IRR and NPV of 50 groups with counts
// above 1, a bond yield, and a DBXover schedule at year 20. The counters
// give the iterations of each solve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "decimal/bcd_convert.h"
#include "finance/bond.h"
#include "finance/cashflow.h"
#include "finance/depreciation.h"

namespace {

// ------------------------------------------------------------------ inputs

struct Group {
    // The amount is paid once in each of count consecutive periods, so a group's total is amount *
    // count.
    double amount;
    int count;
};

// 50 groups: an investment, then mostly positive flows with a few negative
// ones, counts 2 to 12; fixed so that every run sees the same list.
std::vector<Group> make_groups() {
    std::vector<Group> groups;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The unsigned arithmetic wraps modulo 2^32, which is the generator's modulus. The shift
        // drops the low eight bits, which repeat with short periods in such a generator.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    groups.push_back({-250000.0, 2});
    for (int j = 1; j < 50; ++j) {
        const double amount = static_cast<double>(next() % 900000) / 100.0 + 100.0;
        // Braced initialisers are evaluated left to right, so each group draws amount, sign and
        // count in that order with every compiler. About one flow in seven becomes negative, at
        // half size.
        groups.push_back({next() % 7 == 0 ? -amount / 2 : amount, 2 + static_cast<int>(next() % 11)});
    }
    return groups;
}

BcdReal bcd_of_cents(double value) {
    // amounts are whole cents: build the decimal from the integer count of cents
    const auto cents = static_cast<std::int32_t>(std::llround(value * 100.0));
    BcdReal x;
    bcd_from_int(cents, x);
    // Two places fewer turn cents into units: 25000000 cents is 2.5E7 and becomes 2.5E5. A zero
    // has no digits to scale and is left as it is.
    if (!bcd_is_zero(x)) x.exponent -= 2;
    return x;
}

// The slots alternate amount and count, so group j sits at slots 2j and 2j + 1 and view() reports
// half the number of slots: 100 slots for 50 groups.
struct PackedList {
    std::vector<PackedReal> slots;
    explicit PackedList(const std::vector<Group>& groups) {
        for (const Group& g : groups) {
            slots.push_back(bcd_pack(bcd_of_cents(g.amount)));
            BcdReal n;
            bcd_from_int(g.count, n);
            slots.push_back(bcd_pack(n));
        }
    }
    CashFlowList view() const { return CashFlowList{slots.data(), static_cast<int>(slots.size() / 2)}; }
};

// Must stay above LIST, whose constructor reads it: globals in one source file are initialised in
// the order of their definitions.
const std::vector<Group> GROUPS = make_groups();

// A finished value as a double, for the counters that show both versions agree.
double as_double(const BcdReal& x) {
    if (!bcd_is_finite(x)) return NAN;
    double m = 0;
    const std::uint64_t digits = bcd_mantissa(x);
    // Each step takes the next BCD digit, leading digit first. The sum is an integer of at most
    // fifteen digits, which a double holds exactly, so only the final scaling rounds.
    for (int k = 14; k >= 0; --k) m = m * 10 + static_cast<double>((digits >> (4 * k)) & 0xF);
    return (x.kind == KIND_NEGATIVE ? -m : m) * std::pow(10.0, x.exponent - 14);
}
const PackedList LIST(GROUPS);

// ---------------------------------------------- double-precision baselines

struct DoublePv {
    // npv is the value at the time of the first flow, discounted the value one period earlier, and
    // slope the derivative of npv with respect to i.
    double npv, slope, discounted;
};

// The same backward recursion as cfPresentValue.
DoublePv double_present_value(const std::vector<Group>& groups, double i) {
    const double one_plus = 1.0 + i, ln1p = std::log1p(i);
    double value = 0, slope = 0;
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        const double n = g->count;
        // A single flow needs only a division by 1 + i, which skips the exponentials.
        if (g->count == 1) {
            slope = (slope - value) / one_plus;
            value = (g->amount + value) / one_plus;
            continue;
        }
        const double x = -n * ln1p, f = std::exp(x);
        // q is the sum of the discount factors for periods 1 to n. expm1 keeps the digits that 1 -
        // f would lose at a small rate, and at i = 0 the sum is just n.
        const double q = i == 0 ? n : -std::expm1(x) / i;
        const double own = i == 0 ? n * (n + 1) / 2 : (n - q) / i;
        const double next = value * f + g->amount * q;
        // Moves the slope of the later groups back by n periods and adds this group's share. With
        // i = 0, count 2 and nothing after it, next is 2 * amount and own is 3, so slope is -4 + 3
        // = -1 times the amount: only the second payment, one period out, depends on the rate.
        slope = slope * f - n * next + g->amount * own;
        value = next;
    }
    return {value * one_plus, slope, value};
}

// The same scan, start and Newton steps as cfSolveIRR, for a list whose
// forward sums cross once.
double double_irr(const std::vector<Group>& groups, int& iterations) {
    double sum = 0, best = 0;
    int best_index = 0;
    for (std::size_t j = 0; j < groups.size(); ++j) {
        // The subtraction makes the running sum of an initial investment positive, so best marks
        // the group where the cumulative cash flow is lowest.
        sum -= groups[j].amount * groups[j].count;  // the first total is negative
        if (sum > best) best = sum, best_index = static_cast<int>(j);
    }
    // At least group 0 always falls in the first part, which keeps s1 nonzero for a list that
    // opens with an investment.
    const int split = best_index > 1 ? best_index : 1;
    double s1 = 0, m1 = 0, s2 = 0, m2 = 0, time = 0, h = 0;
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const double total = groups[j].amount * groups[j].count;
        // A group's payments are centred (count - 1) / 2 periods after its first. The opening
        // group pays at times 0 and 1, so its total of -500000 gets the mean time 0.5 and the
        // moment -250000.
        const double moment = total * (time + (groups[j].count - 1) / 2.0);
        time += groups[j].count;
        if (static_cast<int>(j) < split) s1 += total, m1 += moment, h = time;
        else s2 += total, m2 += moment;
    }
    double r = std::pow(-s2 / s1, 1.0 / (m2 / s2 + m1 / s1)) - 1;
    // A negative base under a fractional power gives NaN, and a rate of -1 or less has no
    // logarithm, so both cases start from 0.
    if (!std::isfinite(r) || r <= -1) r = 0;
    for (iterations = 1; iterations < 200; ++iterations) {
        const DoublePv pv = double_present_value(groups, r);
        if (pv.npv == 0) break;
        const double ratio = pv.slope / pv.discounted;
        // This is a Newton step on npv * (1 + r)^h, the value moved to the end of the first part.
        // ratio is the derivative of ln(npv) by ln(1 + r), and the moved value adds h to it.
        double g = ratio + h;
        // The limits on g bound the step. At 1.1, 1 + r shrinks to an eleventh, and at -0.11 it
        // grows about tenfold, so r can never reach -1.
        if (g == 0) g = ratio > 0 ? 1.1 : -0.11;
        else if (g < 0 && g > -0.11) g = -0.11;
        else if (g > 0 && g < 1.1) g = 1.1;
        const double next = r - (1 + r) / g;
        // Stops when the step is below about 1e-12 of 1 + r or no longer changes r. The new r is
        // stored before the break, so the last step still counts.
        const bool done = std::fabs(g) >= 1e12 || next == r;
        r = next;
        if (done) break;
    }
    return 100 * r;
}

// ----------------------------------------------------------------- IRR, NPV

bool never_stop(void*, int count) { return count >= 200; }

void BM_IrrBcd(benchmark::State& state) {
    int iterations = 0;
    BcdReal irr = BCD_ZERO;
    for (auto _ : state) {
        // never_stop answers true from a count of 200 on, the same limit as the loop in
        // double_irr.
        const ErrorCode status = cfSolveIRR(LIST.view(), BCD_ONE, Interruption{never_stop, nullptr}, irr, &iterations);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(irr);
    }
    state.counters["iterations"] = iterations;
    state.counters["irr_pct"] = as_double(irr);
}
BENCHMARK(BM_IrrBcd);

void BM_IrrDouble(benchmark::State& state) {
    int iterations = 0;
    double irr = 0;
    for (auto _ : state) {
        irr = double_irr(GROUPS, iterations);
        benchmark::DoNotOptimize(irr);
    }
    state.counters["iterations"] = iterations;
    state.counters["irr_pct"] = irr;
}
BENCHMARK(BM_IrrDouble);

void BM_NpvBcd(benchmark::State& state) {
    BcdReal rate;
    bcd_from_int(8, rate);
    for (auto _ : state) {
        CfNetValues out;
        const ErrorCode status = cfNetValues(LIST.view(), rate, BCD_ONE, out);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_NpvBcd);

void BM_NpvDouble(benchmark::State& state) {
    for (auto _ : state) {
        // The same rate as the 8 given to cfNetValues, here as a fraction rather than a
        // percentage.
        const DoublePv pv = double_present_value(GROUPS, 0.08);
        benchmark::DoNotOptimize(pv);
    }
}
BENCHMARK(BM_NpvDouble);

// ---------------------------------------------------------------- bond yield

BcdReal number(std::int32_t mantissa, std::int32_t exponent_shift) {
    BcdReal x;
    bcd_from_int(mantissa, x);
    // The shift multiplies by a power of ten: 625 with -2 is 6.25. There is no test for zero as in
    // bcd_of_cents, because every call passes a nonzero mantissa.
    x.exponent += exponent_shift;
    return x;
}

void BM_BondYieldBcd(benchmark::State& state) {
    // 15 March 2010 to 31 August 2030, 6.25 % semi-annual, actual/actual, price 93.75
    BcdReal settlement = number(3152010, -6), maturity = number(8312030, -6);
    // A date is a number of the form MM.DDYYYY with its own kind, so 8.312030 is 31 August 2030.
    // The kind has to be replaced before the bond is built from the two values.
    settlement.kind = maturity.kind = KIND_DATE;
    const BondTerms bond{settlement, maturity, number(625, -2), number(100, 0), true, false, false};
    const BcdReal price = number(9375, -2);
    int iterations = 0;
    BcdReal yield = BCD_ZERO;
    for (auto _ : state) {
        const ErrorCode status =
            bondYield(bond, price, BCD_ZERO, Interruption{never_stop, nullptr}, yield, &iterations);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(yield);
    }
    state.counters["iterations"] = iterations;
    state.counters["yield_pct"] = as_double(yield);
}
BENCHMARK(BM_BondYieldBcd);

// The same iteration in reversed time as bondYield, with the schedule of the
// bond above (m = 40 whole periods, DSC/E = 169/184).
double double_bond_yield(int& iterations) {
    // The half-yearly coupon is 6.25 / 2 = 3.125. With 15 of 184 days elapsed, the accrued
    // interest is 3.125 * 15 / 184 = 0.2548, which makes the price paid 94.0048.
    const double m = 40, phi = 169.0 / 184.0, cp = 3.125, call = 100, dirty = 93.75 + cp * (1 - phi);
    const double s = call + cp, d = -dirty, c = cp;  // exchanged: solved in reversed time
    double r = 0;
    int tight = 0;
    for (iterations = 1; iterations < 200; ++iterations) {
        const double ln1p = std::log1p(r), f = std::exp(m * ln1p);
        const double a = r == 0 ? m : std::expm1(m * ln1p) / r;
        // In reversed time 1 + r is the discount factor of one period, so g is the value on the
        // next coupon date of 41 coupons and the redemption. The last coupon is included in s.
        const double g = c * a + s * f;
        const double slope = r == 0 ? -m * (m - 1) / 2 : (m - a) / r;
        // The derivative of g by ln(1 + r). Adding phi after the division by g accounts for the
        // part period between settlement and the first coupon.
        const double w = m * (g - c) + (1 + r) * c * slope;
        const double big_r = 1 / (w / g + phi);
        const double v = -d * std::exp(-phi * ln1p) / g;
        const double y = big_r * std::log(v), em1 = std::expm1(y);
        // The two forms are equal algebraically. The first adds a small correction to r and so
        // keeps digits that subtracting 1 from a product near 1 would lose.
        const double next = std::fabs(em1) < 0.1 ? r + (1 + r) * em1 : (1 + r) * std::exp(y) - 1;
        const double delta = next - r;
        r = next;
        // Comes before the division, which would be 0 / 0 if r and the step were both zero.
        if (delta == 0) break;
        const double relative = std::fabs(delta / r);
        if (relative < 1e-12) break;
        // Steps between 1e-12 and 1e-11 may just be rounding noise, so the sixth of them ends the
        // loop even if they never get smaller.
        if (relative < 1e-11 && ++tight == 6) break;
    }
    // Turns the reversed rate back, since 1 + yield per period = 1 / (1 + r), then doubles it for
    // two periods a year and makes it a percentage.
    return 200 * (-r / (1 + r));
}

void BM_BondYieldDouble(benchmark::State& state) {
    int iterations = 0;
    double yield = 0;
    for (auto _ : state) {
        yield = double_bond_yield(iterations);
        benchmark::DoNotOptimize(yield);
    }
    state.counters["iterations"] = iterations;
    state.counters["yield_pct"] = yield;
}
BENCHMARK(BM_BondYieldDouble);

// ------------------------------------------------------------ DBXover, year 20

void BM_DbCrossoverBcd(benchmark::State& state) {
    // cost 250,000, salvage 10,000, 25 years from April, 175 %
    const DepInputs in{number(250000, 0), number(10000, 0), number(25, 0), number(20, 0),
                       number(4, 0),      number(175, 0),   false};
    DepResult r{};
    for (auto _ : state) {
        const ErrorCode status = depDbCrossover(in, r);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(r);
    }
    state.counters["depreciation"] = as_double(r.depreciation);
}
BENCHMARK(BM_DbCrossoverBcd);

// The same year loop as depDbCrossover: the declining balance by calendar
// years with year 1 prorated, against the straight line of the rest.
double double_db_crossover(double cost, double salvage, double life, double year, double start, double factor) {
    // p is the part of year 1 before the start: April gives 3 / 12 = 0.25. A factor of 175 over 25
    // years gives a rate of 0.07 and u = 0.93, so the first year takes 0.75 * 17500 = 13125.
    const double p = (start - 1) / 12, rate = factor / 100 / life, u = 1 - rate;
    const double first = (1 - p) * std::fmin(rate * cost, cost - salvage);
    auto book_after = [&](double k) {
        const double b1 = cost - first;
        return k == 1 ? b1 : std::fmax(salvage, b1 * std::pow(u, k - 1));
    };
    double book = cost, span = life;
    for (double k = 1;; ++k) {
        if (k > life) return 0;
        const double before = k == 1 ? cost : book_after(k - 1), after = book_after(k);
        // Once the balance has reached the salvage value, only what is left above it can be taken.
        const double db = after > salvage ? (k == 1 ? first : before * rate) : before - after;
        const double sl = k == 1 ? (1 - p) * (cost - salvage) / life : (book - salvage) / span;
        if (db < sl) {
            // From the crossover on, each year takes the same straight-line amount. With the
            // benchmark's figures this happens in year 14, with a book value of about 99155 and
            // 12.25 years left. Year 20 is then the seventh such year and gets 89155 / 12.25,
            // about 7278.
            const double y = year - k + 1;
            return y <= span ? (book - salvage) / span : 0;
        }
        if (k == year) return db;
        book = after;
        // Year 1 uses only 1 - p of a year, so 25 + 0.25 - 1 = 24.25 years remain after it; each
        // later year uses a full one.
        span = k == 1 ? life + p - 1 : span - 1;
    }
}

void BM_DbCrossoverDouble(benchmark::State& state) {
    double d = 0;
    for (auto _ : state) {
        d = double_db_crossover(250000, 10000, 25, 20, 4, 175);
        benchmark::DoNotOptimize(d);
    }
    state.counters["depreciation"] = d;
}
BENCHMARK(BM_DbCrossoverDouble);

}  // namespace

BENCHMARK_MAIN();
