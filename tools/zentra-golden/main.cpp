// Regression guard for changes meant to leave every result as it was: runs
// a fixed pseudo-random sample of decimal operations (the arithmetic and
// the elementary functions) and of cash-flow and TVM engine calls, and
// prints one hash per family over every output bit (kind, exponent, digits
// and status). Record the output before a change and compare it after; any
// difference names the family that moved.
//
//   zentra-golden [scale]   (scale multiplies the sample sizes, default 1)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "finance/cashflow.h"
#include "finance/tvm.h"

namespace {

struct Rng {
    std::uint64_t s;
    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

struct Hash {
    std::uint64_t h = 0xCBF29CE484222325ull;
    std::uint64_t count = 0;
    std::uint64_t succeeded = 0;  // statuses 0 and 1
    void word(std::uint64_t w) {
        for (int k = 0; k < 8; ++k) {
            h ^= (w >> (8 * k)) & 0xFF;
            h *= 0x100000001B3ull;
        }
    }
    void value(const BcdReal& x) {
        word(static_cast<std::uint32_t>(x.kind) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(x.exponent))
                                                      << 32);
        word(bcd_mantissa(x));
    }
    void status(ErrorCode s) {
        word(static_cast<std::uint64_t>(s));
        ++count;
        succeeded += s <= ERR_INEXACT;
    }
};

// A mantissa of 1..15 significant digits, the digits often 0 or 9 so that
// carries, borrows, ties and exact results turn up.
std::uint64_t mantissa(Rng& rng, int digits) {
    std::uint64_t m = 0;
    const int style = rng.below(4);
    for (int k = 0; k < 15; ++k) {
        int d = 0;
        if (k < digits) {
            if (style == 0) d = rng.below(10);
            else if (style == 1) d = rng.chance(40) ? 9 : rng.chance(50) ? 0 : rng.below(10);
            else if (style == 2) d = rng.chance(70) ? 0 : rng.below(10);
            else d = rng.chance(70) ? 9 : rng.below(10);
        }
        if (k == 0 && d == 0) d = 1 + rng.below(9);
        m = (m << 4) | static_cast<std::uint64_t>(d);
    }
    return m;
}

int digit_count(Rng& rng) {
    const int pick = rng.below(10);
    if (pick < 4) return 15;
    if (pick < 6) return 12;
    return 1 + rng.below(15);
}

// A finite value with an exponent in [lo, hi]; sometimes zero.
BcdReal finite(Rng& rng, int lo, int hi) {
    if (rng.chance(2)) return BCD_ZERO;
    BcdReal x;
    x.kind = rng.chance(50) ? KIND_NEGATIVE : KIND_POSITIVE;
    x.exponent = lo + rng.below(hi - lo + 1);
    bcd_set_mantissa(x, mantissa(rng, digit_count(rng)));
    return x;
}

// Operands for the basic operations: mostly moderate exponents, some at the
// ends of the rounded and working ranges, a few special values and raw
// (unnormalized) digits. Raw digits only where asked for: the arithmetic
// normalizes them, the elementary functions expect normalized operands.
BcdReal operand(Rng& rng, bool raw = true) {
    const int pick = rng.below(100);
    if (pick < 70) return finite(rng, -20, 20);
    if (pick < 80) return finite(rng, 480, 520);
    if (pick < 85) return finite(rng, -520, -480);
    if (pick < 90) return finite(rng, 49980, 49999);
    if (pick < 94) return finite(rng, -49999, -49980);
    if (pick < 97 || !raw) {
        static constexpr BcdReal specials[] = {BCD_PLUS_INF,  BCD_MINUS_INF, BCD_INVALID, BCD_ONE,
                                               BCD_MINUS_ONE, BCD_MAX_REAL,  BCD_MIN_REAL};
        return specials[rng.below(7)];
    }
    BcdReal x = finite(rng, -5, 5);  // raw digits: leading zeros or a digit in D15
    std::uint64_t m = bcd_mantissa(x);
    m = rng.chance(50) ? m >> (4 * (1 + rng.below(4))) : (m | (static_cast<std::uint64_t>(1 + rng.below(9)) << 60));
    bcd_set_mantissa(x, m);
    if (rng.chance(10)) x.kind = KIND_DATE;
    return x;
}

// A pair for addition: exponents close together as often as far apart.
void add_pair(Rng& rng, BcdReal& x, BcdReal& y) {
    x = operand(rng);
    y = operand(rng);
    if (rng.chance(60) && bcd_is_finite(x) && bcd_is_finite(y) && !bcd_is_zero(x) && !bcd_is_zero(y))
        y.exponent = x.exponent - 18 + rng.below(37);
    if (rng.chance(5)) {  // exact cancellation and near cancellation
        y = x;
        y.kind = -x.kind;
        if (rng.chance(50) && bcd_is_finite(y)) y.lo ^= 1;
    }
}

using Binary = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);
using Unary = ErrorCode (*)(const BcdReal&, BcdReal&);

void binary(Hash& h, Binary op, const BcdReal& x, const BcdReal& y) {
    BcdReal r;
    h.status(op(x, y, r));
    h.value(r);
}

void unary(Hash& h, Unary op, const BcdReal& x) {
    BcdReal r;
    h.status(op(x, r));
    h.value(r);
}

void report(const char* family, const Hash& h) {
    std::printf("%-10s %016llx %8llu calls %8llu succeeded\n", family, static_cast<unsigned long long>(h.h),
                static_cast<unsigned long long>(h.count), static_cast<unsigned long long>(h.succeeded));
}

void arithmetic(long n) {
    Rng rng{1};
    Hash add_h, mul_h, div_h;
    for (long k = 0; k < n; ++k) {
        BcdReal x, y;
        add_pair(rng, x, y);
        binary(add_h, bcd_add_wp, x, y);
        binary(add_h, bcd_sub_wp, x, y);
        binary(add_h, bcd_add, x, y);
        binary(add_h, bcd_sub, x, y);
        binary(add_h, bcd_add_trunc, x, y);
        binary(add_h, bcd_sub_trunc, x, y);
        x = operand(rng);
        y = operand(rng);
        binary(mul_h, bcd_mul_wp, x, y);
        binary(mul_h, bcd_mul, x, y);
        binary(div_h, bcd_div_wp, x, y);
        binary(div_h, bcd_div, x, y);
        BcdReal r;
        r = x;
        div_h.status(bcd_round12(ERR_NONE, r));
        div_h.value(r);
        r = y;
        div_h.status(bcd_round12(ERR_INEXACT, r));
        div_h.value(r);
        unary(div_h, bcd_negate, x);
    }
    report("add", add_h);
    report("mul", mul_h);
    report("div/round", div_h);
}

void elementary(long n) {
    Rng rng{2};
    Hash exp_h, log_h, pow_h;
    for (long k = 0; k < n; ++k) {
        // exponent arguments across the kernel's ranges: tiny, table digits,
        // whole powers of ten, overflow
        BcdReal x = rng.chance(95) ? finite(rng, -12, 6) : operand(rng, false);
        BcdReal e, m;
        exp_h.status(bcd_exp_pair(x, &e, &m));
        exp_h.value(e);
        exp_h.value(m);
        unary(exp_h, bcd_exp, x);
        unary(exp_h, bcd_expm1, x);
        // ln1p near 0 and over the whole range above -1
        BcdReal u = finite(rng, -14, 6);
        if (rng.chance(20)) u = operand(rng, false);
        unary(log_h, bcd_ln1p, u);
        unary(log_h, bcd_ln, u);
        // powers: bases near 1 and anywhere, exponents whole or not
        BcdReal base = rng.chance(50) ? finite(rng, -3, 3) : operand(rng, false);
        if (rng.chance(30)) bcd_add_wp(BCD_ONE, finite(rng, -8, -1), base);
        BcdReal power = rng.chance(20) ? operand(rng, false) : finite(rng, -4, 3);
        if (rng.chance(30)) bcd_from_int(rng.below(200) - 100, power);
        binary(pow_h, bcd_pow, base, power);
    }
    report("exp", exp_h);
    report("log", log_h);
    report("pow", pow_h);
}

using Angle = ErrorCode (*)(const BcdReal&, AngleMode, BcdReal&);

void angle(Hash& h, Angle op, const BcdReal& x, AngleMode mode) {
    BcdReal r;
    h.status(op(x, mode, r));
    h.value(r);
}

void roots_and_angles(long n) {
    Rng rng{5};
    Hash sqrt_h, trig_h, hyp_h;
    for (long k = 0; k < n; ++k) {
        // roots of any value, and of exact squares
        BcdReal x = rng.chance(90) ? finite(rng, -20, 20) : operand(rng, false);
        if (rng.chance(10)) {
            BcdReal base = finite(rng, -200, 200);
            bcd_abs(base);
            bcd_mul_wp(base, base, x);
        }
        unary(sqrt_h, bcd_sqrt_wp, x);
        unary(sqrt_h, bcd_sqrt, x);
        // angles: small ones, a few turns, long reductions, whole degrees
        BcdReal a = rng.chance(80) ? finite(rng, -12, 3) : rng.chance(75) ? finite(rng, 4, 30) : operand(rng, false);
        if (rng.chance(10)) bcd_from_int(rng.below(2000) - 1000, a);
        for (const AngleMode mode : {ANGLE_RADIANS, ANGLE_DEGREES}) {
            angle(trig_h, bcd_sin, a, mode);
            angle(trig_h, bcd_cos, a, mode);
            angle(trig_h, bcd_tan, a, mode);
        }
        // hyperbolic functions: tiny, table digits, large, overflow
        BcdReal y = rng.chance(95) ? finite(rng, -14, 6) : operand(rng, false);
        BcdReal s, c;
        hyp_h.status(bcd_sinh_cosh(y, &s, &c));
        hyp_h.value(s);
        hyp_h.value(c);
        unary(hyp_h, bcd_sinh, y);
        unary(hyp_h, bcd_cosh, y);
        unary(hyp_h, bcd_tanh, y);
    }
    report("sqrt", sqrt_h);
    report("trig", trig_h);
    report("hyperbolic", hyp_h);
}

BcdReal cents(Rng& rng) {
    BcdReal x;
    const int scale = rng.below(4);
    std::int32_t v = static_cast<std::int32_t>(rng.next() % (scale == 0   ? 1000u
                                                             : scale == 1 ? 100000u
                                                             : scale == 2 ? 10000000u
                                                                          : 2000000000u));
    bcd_from_int(v, x);
    if (!bcd_is_zero(x)) x.exponent -= 2;
    return x;
}

void cash_flows(long n) {
    Rng rng{3};
    Hash pv_h, irr_h, net_h, other_h;
    std::vector<PackedReal> slots;
    for (long k = 0; k < n; ++k) {
        const int groups = 1 + rng.below(rng.chance(80) ? 12 : 40);
        slots.clear();
        for (int j = 0; j < groups; ++j) {
            BcdReal amount = rng.chance(85) ? cents(rng) : finite(rng, -3, 9);
            if (rng.chance(j == 0 ? 85 : 15)) amount.kind = -amount.kind;
            if (bcd_is_zero(amount)) amount.kind = KIND_POSITIVE;
            BcdReal count;
            const int pick = rng.below(10);
            bcd_from_int(pick < 4 ? 1 : pick < 9 ? rng.below(30) : rng.below(999), count);
            if (rng.chance(1)) count = finite(rng, -1, 2);  // fractional or negative: rejected
            slots.push_back(bcd_pack(amount));
            slots.push_back(bcd_pack(count));
        }
        const CashFlowList list{slots.data(), groups};
        // a periodic rate: small, large, negative, zero
        BcdReal rate = finite(rng, -5, 0);
        if (rng.chance(5)) rate = BCD_ZERO;
        if (bcd_is_negative(rate) && rng.chance(50)) rate.exponent -= 1;
        CfPresentValue pv;
        pv_h.status(cfPresentValue(list, rate, pv));
        pv_h.value(pv.npv);
        pv_h.value(pv.slope);
        pv_h.value(pv.discounted);
        pv_h.value(pv.one_plus_i);
        pv_h.value(pv.periods);

        BcdReal per_year;
        bcd_from_int(rng.chance(70) ? 1 : 1 + rng.below(12), per_year);
        BcdReal irr = BCD_ZERO;
        int iterations = 0;
        auto limit = [](void*, int count) { return count > 400; };
        irr_h.status(cfSolveIRR(list, per_year, Interruption{limit, nullptr}, irr, &iterations));
        irr_h.value(irr);
        irr_h.word(static_cast<std::uint64_t>(iterations));

        BcdReal pct = finite(rng, -1, 2);
        CfNetValues net;
        net_h.status(cfNetValues(list, pct, per_year, net));
        net_h.value(net.net_pv);
        net_h.value(net.net_us);
        net_h.value(net.net_fv);

        BcdReal payback;
        other_h.status(cfPayback(list, rng.chance(30) ? BCD_ZERO : pct, per_year, payback));
        other_h.value(payback);
        CfModifiedRates mr;
        other_h.status(cfMirrFmrr(list, finite(rng, -1, 1), pct, per_year, mr));
        other_h.value(mr.mirr_pct);
        other_h.value(mr.fmrr_pct);
        BcdReal total, count_sum;
        other_h.status(cfTotals(list, total, count_sum));
        other_h.value(total);
        other_h.value(count_sum);
    }
    report("cf_pv", pv_h);
    report("cf_irr", irr_h);
    report("cf_net", net_h);
    report("cf_other", other_h);
}

void tvm(long n) {
    Rng rng{4};
    Hash h;
    for (long k = 0; k < n; ++k) {
        TvmValues v;
        v.n = rng.chance(50) ? finite(rng, 0, 2) : finite(rng, -2, 4);
        v.n.kind = rng.chance(90) ? KIND_POSITIVE : v.n.kind;
        v.iyr = finite(rng, -2, 2);
        v.pv = finite(rng, 0, 6);
        v.pmt = finite(rng, 0, 4);
        v.fv = finite(rng, 0, 6);
        bcd_from_int(1 + rng.below(12), v.pyr);
        v.cyr = v.pyr;
        if (rng.chance(30)) bcd_from_int(1 + rng.below(365), v.cyr);
        const bool begin = rng.chance(30);
        BcdReal r;
        h.status(tvmSolveN(v, begin, r));
        h.value(r);
        h.status(tvmSolvePV(v, begin, r));
        h.value(r);
        h.status(tvmSolvePMT(v, begin, r));
        h.value(r);
        h.status(tvmSolveFV(v, begin, r));
        h.value(r);
        if (k % 4 == 0) {
            auto limit = [](void*, int count) { return count > 400; };
            h.status(tvmSolveIYR(v, begin, Interruption{limit, nullptr}, r));
            h.value(r);
        }
    }
    report("tvm", h);
}

}  // namespace

int main(int argc, char** argv) {
    const long scale = argc > 1 ? std::atol(argv[1]) : 1;
    arithmetic(300000 * scale);
    elementary(200000 * scale);
    cash_flows(20000 * scale);
    tvm(50000 * scale);
    roots_and_angles(100000 * scale);
    return 0;
}
