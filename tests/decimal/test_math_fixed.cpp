// The fixed-point shortcuts the elementary functions rest on: digit shifts
// by reciprocal multiplication, repeated subtraction by one estimate, and
// the square root's integer iteration, against plain integer arithmetic.
#include <gtest/gtest.h>

#include <random>

#include "bcd_test_util.h"
#include "decimal/bcd_math.h"
#include "math_fixed.h"
#include "math_log_table.h"
#include "math_root.h"
#include "math_trig_table.h"

namespace {

using namespace bcd_math;

TEST(MathFixed, DigitShiftIsFloorDivision) {
    std::mt19937_64 rng(7);
    const u64 limit = u64{1} << 54;
    for (int j = 0; j < 20; ++j) {
        SCOPED_TRACE(j);
        // the values next to multiples of 10^j are where an estimate slips
        for (u64 k : {u64{1}, u64{7}, u64{999}, u64{123456789}}) {
            const u64 base = k * P10[j];
            if (base >= limit) continue;
            for (u64 v : {base - 1, base, base + 1}) {
                if (v < limit) {
                    EXPECT_EQ(v / P10[j], shr_digits(v, j)) << v;
                }
            }
        }
        EXPECT_EQ((limit - 1) / P10[j], shr_digits(limit - 1, j));
        for (int i = 0; i < 20000; ++i) {
            const u64 v = rng() % limit;
            ASSERT_EQ(v / P10[j], shr_digits(v, j)) << v;
        }
    }
}

TEST(MathFixed, RepeatedSubtractionCountsTheQuotient) {
    std::mt19937_64 rng(8);
    for (int m = 1; m < 8; ++m) {
        const u64 t = kAtanTable[m];
        for (u64 q = 0; q < 10; ++q) {
            for (u64 extra : {u64{0}, u64{1}, t - 1, rng() % t}) {
                u64 s = q * t + extra;
                EXPECT_EQ(static_cast<int>(q), subtract_repeatedly(s, t, kAtanReciprocals.v[m]));
                EXPECT_EQ(extra, s);
            }
        }
    }
    for (int j = 0; j < 8; ++j) {
        const u64 t = kLnTable[j];
        u64 s = 9 * t + t - 1;
        EXPECT_EQ(9, subtract_repeatedly(s, t, kLnReciprocals.v[j]));
        EXPECT_EQ(t - 1, s);
    }
}

// A quotient by a divisor of any width, with its remainder flag, as the
// plain 128-bit division gives it: divisors across 2^64 and beyond,
// dividends on either side of each multiple.
TEST(MathFixed, WideDivisionIsFloorDivision) {
    std::mt19937_64 rng(10);
    auto check = [](u128 n, u128 d) {
        bool remainder;
        const u64 q = div_wide(n, d, remainder);
        ASSERT_EQ(static_cast<u64>(n / d), q) << static_cast<double>(n) << " / " << static_cast<double>(d);
        ASSERT_EQ(n % d != 0, remainder);
    };
    for (int i = 0; i < 200000; ++i) {
        const int width = 2 + static_cast<int>(rng() % 110);  // divisor bits
        u128 d = ((static_cast<u128>(rng()) << 64) | rng()) >> (128 - width);
        if (d < 2) d = 2;
        const u128 q = static_cast<u128>(rng() >> (2 + rng() % 62));
        if (q != 0 && d > (~u128{0} - d) / q) continue;  // q d + d must not wrap
        const u128 n = q * d;
        check(n, d);
        check(n + d - 1, d);
        if (n != 0) check(n - 1, d);
    }
    // the divisors of ln(1 - w) ~ w / (1 - w/2)
    for (int s = 20; s < 33; ++s)
        for (u64 v : {u64{1}, u64{999999999999999}, u64{123456789012345}, u64{9999999999999999}})
            check(static_cast<u128>(v) * v, 2 * p10w(s) - v);
}

// The root's digits are floor(sqrt(N)) of the scaled radicand, and the
// status says whether that was exact; radicands just below a power of two
// and at the ends of the start table's intervals are where a start could go
// wrong.
TEST(MathFixed, SquareRootDigitsAreTheIntegerRoot) {
    std::mt19937_64 rng(9);
    auto check = [](u64 m, std::int32_t e) {
        BcdReal x;
        bcd::write(x, KIND_POSITIVE, e, bcd::from_bin(m));
        BcdReal r;
        const ErrorCode status = bcd_sqrt_wp(x, r);
        u128 n = (e & 1) ? static_cast<u128>(m) * P10[15] : static_cast<u128>(m) * P10[14];
        bool lost = false;
        if (!(e & 1) && (m & 1)) {
            n -= 5 * P10[13];
            lost = true;
        }
        const u128 root = mant(r);
        ASSERT_TRUE(root * root <= n && (root + 1) * (root + 1) > n) << m << " E" << e;
        EXPECT_EQ(lost || root * root != n ? ERR_INEXACT : ERR_NONE, status) << m;
        EXPECT_EQ(e >> 1, r.exponent);
    };
    for (int bits = 94; bits <= 100; ++bits) {
        for (int scale : {14, 15}) {
            // the mantissa whose scaled radicand is just below 2^bits
            const u128 edge = (u128{1} << bits) / P10[scale];
            for (u128 m = edge - 2; m <= edge + 2; ++m) {
                if (m >= P10[14] && m < P10[15]) check(static_cast<u64>(m), scale == 15 ? 1 : 0);
            }
        }
    }
    // radicands at the ends of the start table's intervals: the top byte
    // of the radicand's leading 64 bits changes there
    for (int sh = 30; sh <= 36; sh += 2) {
        for (int scale : {14, 15}) {
            for (u128 i : {64, 65, 127, 128, 200, 255}) {
                const u128 edge = (i << (56 + sh)) / P10[scale];
                for (u128 m = edge - 1; m <= edge + 1; ++m) {
                    if (m >= P10[14] && m < P10[15]) check(static_cast<u64>(m), scale == 15 ? 1 : 0);
                }
            }
        }
    }
    for (int i = 0; i < 200000; ++i) {
        const u64 m = P10[14] + rng() % (9 * P10[14]);
        check(m, static_cast<std::int32_t>(rng() % 1000) - 500);
    }
    for (u64 k = 10000000; k < 31622776; k += 9973) check(k * k, 0);  // perfect squares
    for (u64 m : {P10[14], P10[14] + 1, P10[15] - 1}) {  // the ends of the mantissas
        check(m, 0);
        check(m, 1);
    }
}

// The root's start is one Newton step from the root's digits: that holds
// while the start is within about 2^-25 of the root. Its cubics are within
// 2^-33 across each interval, ends included.
TEST(MathFixed, SquareRootStartIsCloseToTheRoot) {
    for (int i = 64; i < 256; ++i) {
        for (u64 k = 0; k <= 64; ++k) {
            const u64 u = k == 64 ? ~u64{0} : k << 58;  // the fraction of the interval
            const u64 t = static_cast<u64>(i) << 56 | u >> 8;
            const u64 start = root_start(t);
            const u64 root = isqrt_floor_const(static_cast<u128>(t) << 60);  // sqrt(t / 2^62) 2^61
            const u64 gap = start > root ? start - root : root - start;
            ASSERT_LT(gap, root >> 33) << i << " " << k;
        }
    }
}

// Digits handed in without a leading digit are rooted as the value they
// stand for.
TEST(MathFixed, SquareRootOfRawDigitsIsTheRootOfTheirValue) {
    const BcdReal raw{KIND_POSITIVE, 3, 0x00000000u, 0x00000200u};  // 0.2 written as 0.0002E3
    BcdReal r, expected;
    EXPECT_EQ(bcd_sqrt_wp(raw, r), bcd_sqrt_wp(num("0.2"), expected));
    EXPECT_BCD_EQ(expected, r);
}

}  // namespace
