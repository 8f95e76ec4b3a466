// The routines on words of packed digits that every operation rests on:
// conversion to and from binary, against digit-by-digit arithmetic.
#include <gtest/gtest.h>

#include <random>

#include "bcd_digits.h"

namespace {

using bcd::u64;

// The packed digits of v < 10^16, one digit at a time.
u64 digits_of(u64 v) {
    u64 w = 0;
    for (int k = 0; k < 16; ++k, v /= 10) w |= (v % 10) << (4 * k);
    return w;
}

TEST(DigitWords, ConvertToAndFromBinary) {
    // every digit 0 and 9, every 4-digit group at its ends, carries
    // between groups, and the largest word
    const u64 values[] = {0,
                          1,
                          9,
                          10,
                          9999,
                          10000,
                          99999999,
                          100000000,
                          999999999999,
                          1000000000000,
                          100000000000000,
                          999999999999999,
                          1000000000000000,
                          9999999999999999,
                          1234567890123456,
                          9090909090909090,
                          1000100010001,
                          9999000099990000};
    for (const u64 v : values) {
        EXPECT_EQ(digits_of(v), bcd::from_bin(v)) << v;
        EXPECT_EQ(v, bcd::to_bin(digits_of(v))) << v;
    }
    std::mt19937_64 rng(11);
    for (int i = 0; i < 200000; ++i) {
        const u64 v = rng() % 10000000000000000ull;
        ASSERT_EQ(digits_of(v), bcd::from_bin(v)) << v;
        ASSERT_EQ(v, bcd::to_bin(digits_of(v))) << v;
    }
}

// Quotients by a constant are exact up to 2^54, and most often wrong just
// beside multiples of the divisor, where they are tried.
TEST(DigitWords, QuotientByConstantIsFloorDivision) {
    std::mt19937_64 rng(12);
    const u64 limit = u64{1} << 54;
    for (const u64 d : {u64{2}, u64{3}, u64{10}, u64{10000}, u64{100000000}, u64{1000000000000}, u64{999999999989},
                        u64{10000000000000000000ull}}) {
        const bcd::QuotientByConstant q = bcd::quotient_by(d);
        for (u64 k : {u64{1}, u64{7}, u64{12345}, (limit - 1) / d}) {
            if (k == 0 || k > (limit - 1) / d) continue;
            for (const u64 v : {k * d - 1, k * d, k * d + 1}) {
                if (v < limit) {
                    EXPECT_EQ(v / d, bcd::quotient(v, q)) << v << " / " << d;
                }
            }
        }
        EXPECT_EQ((limit - 1) / d, bcd::quotient(limit - 1, q)) << d;
        for (int i = 0; i < 20000; ++i) {
            const u64 v = rng() % limit;
            ASSERT_EQ(v / d, bcd::quotient(v, q)) << v << " / " << d;
        }
    }
}

}  // namespace
