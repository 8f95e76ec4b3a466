// Algebraic invariants and stored-form round trips on random operands.
// A few seconds by default; ZENTRA_ITERATIONS makes a long run and
// ZENTRA_SEED replays one.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "bcd_random.h"
#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"

namespace {

BcdReal plain(BcdReal x) {
    if (x.kind == KIND_DATE) x.kind = KIND_POSITIVE;
    return x;
}

class Properties : public ::testing::Test {
protected:
    void SetUp() override {
        seed_ = test_seed();
        std::printf("seed %" PRIu64 " (replay with ZENTRA_SEED=%" PRIu64 ")\n", seed_, seed_);
        RecordProperty("seed", std::to_string(seed_));
    }
    bool stop() const { return ::testing::Test::HasFailure(); }
    std::uint64_t seed_ = 0;
};

#define EXPECT_SAME(a, b, what) EXPECT_PRED_FORMAT2(bcd_test_same_bits, a, b) << what << " seed " << seed_

TEST_F(Properties, PackUnpackRoundTrips) {
    OperandSource src(seed_);
    const long n = test_iterations(200000);
    for (long i = 0; i < n && !stop(); ++i) {
        const BcdReal x = src.below(4) ? src.any() : src.raw();
        BcdReal rounded = x;
        bcd_round12(ERR_NONE, rounded);
        const BcdReal back = bcd_unpack(bcd_pack(x));
        if (bcd_is_finite(rounded)) {
            // Reading a stored word puts its leading digit first.
            bcd_normalize(ERR_NONE, rounded);
            EXPECT_SAME(rounded, back, "finite " << show(x));
        } else if (rounded.kind == KIND_PLUS_INF || rounded.kind == KIND_MINUS_INF) {
            EXPECT_SAME(num(rounded.kind > 0 ? "raw:2:847:0999999999999000" : "raw:-2:847:0999999999999000"), back,
                        "infinity " << show(x));
        } else {
            BcdReal expected = BCD_INVALID;
            expected.exponent = x.exponent;  // codes fit the 12 exponent bits
            EXPECT_SAME(expected, back, "invalid " << show(x));
        }
        // Any stored word of a rounded-range value reads back to itself.
        static const std::uint32_t nibbles[] = {0, 9, 2, 4, 6, 7};
        // A leading digit, as packing always writes one for a non-zero value.
        std::uint64_t digits = 1 + src.below(9);
        for (int d = 1; d < 12; ++d) digits = digits << 4 | static_cast<std::uint64_t>(src.digit());
        const std::uint64_t exp12 = static_cast<std::uint64_t>(static_cast<std::int64_t>(src.below(999)) - 499) & 0xFFF;
        const std::uint64_t word = static_cast<std::uint64_t>(nibbles[src.below(6)]) << 60 | digits << 12 | exp12;
        const PackedReal p{static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
        const PackedReal q = bcd_pack(bcd_unpack(p));
        // An invalid value (kind nibble 4) keeps its error code, never digits.
        const std::uint64_t kept = (word >> 60) == 4 ? word & 0xF000000000000FFFull : word;
        EXPECT_TRUE(static_cast<std::uint32_t>(kept) == q.lo && static_cast<std::uint32_t>(kept >> 32) == q.hi)
            << std::hex << word << " seed " << std::dec << seed_;
    }
}

TEST_F(Properties, AdditionAndSubtraction) {
    OperandSource src(seed_);
    const long n = test_iterations(100000);
    for (long i = 0; i < n && !stop(); ++i) {
        const BcdReal x = src.any();
        const BcdReal y = src.partner(x);
        BcdReal a, b;
        // commutative (a date first keeps its kind, so compare plain kinds)
        int sa = bcd_add_wp(x, y, a), sb = bcd_add_wp(y, x, b);
        EXPECT_SAME(plain(a), plain(b), "x+y=y+x " << show(x) << show(y));
        EXPECT_EQ(sa, sb);
        sa = bcd_add(x, y, a);
        sb = bcd_add(y, x, b);
        EXPECT_SAME(plain(a), plain(b), "rounded x+y=y+x " << show(x) << show(y));
        EXPECT_EQ(sa, sb);
        // x - y = -(y - x)
        sa = bcd_sub_wp(x, y, a);
        sb = bcd_sub_wp(y, x, b);
        bcd_negate(b, b);
        EXPECT_SAME(plain(a), plain(b), "x-y=-(y-x) " << show(x) << show(y));
        EXPECT_EQ(sa, sb);
        // x - y = x + (-y)
        BcdReal neg_y;
        bcd_negate(y, neg_y);
        sb = bcd_add_wp(x, neg_y, b);
        EXPECT_SAME(plain(a), plain(b), "x-y=x+(-y) " << show(x) << show(y));
        // truncating alignment never exceeds the rounding one
        if (bcd_is_finite(x) && bcd_is_finite(y)) {
            BcdReal t;
            bcd_add_trunc(x, y, t);
            bcd_add_wp(x, y, a);
            EXPECT_TRUE(bcd_mag_less_equal(t, a)) << show(x) << show(y) << " seed " << seed_;
            // order agrees with the sign of the difference (unless it underflows)
            if (x.exponent > -BCD_EXP_WORK_MAX + 20 && y.exponent > -BCD_EXP_WORK_MAX + 20) {
                bcd_sub_wp(x, y, a);
                EXPECT_EQ(bcd_less(x, y), a.kind < 0) << show(x) << show(y);
                EXPECT_EQ(bcd_equal(x, y), bcd_is_zero(a)) << show(x) << show(y);
            }
        }
        // x - x = 0, x + 0 = x
        if (bcd_is_finite(x)) {
            EXPECT_EQ(ERR_NONE, bcd_sub(x, x, a));
            EXPECT_SAME(BCD_ZERO, a, "x-x " << show(x));
            EXPECT_EQ(ERR_NONE, bcd_add_wp(x, BCD_ZERO, a));
            EXPECT_SAME(x, a, "x+0 " << show(x));
        }
    }
}

TEST_F(Properties, MultiplicationAndDivision) {
    OperandSource src(seed_);
    const long n = test_iterations(100000);
    for (long i = 0; i < n && !stop(); ++i) {
        const BcdReal x = src.any();
        const BcdReal y = src.partner(x);
        BcdReal a, b;
        int sa = bcd_mul_wp(x, y, a), sb = bcd_mul_wp(y, x, b);
        EXPECT_SAME(a, b, "xy=yx " << show(x) << show(y));
        EXPECT_EQ(sa, sb);
        // (-x)y = -(xy), (-x)/y = -(x/y)
        BcdReal neg_x;
        bcd_negate(x, neg_x);
        bcd_mul(x, y, a);
        bcd_mul(neg_x, y, b);
        bcd_negate(b, b);
        EXPECT_SAME(a, b, "(-x)y " << show(x) << show(y));
        sa = bcd_div(x, y, a);
        sb = bcd_div(neg_x, y, b);
        bcd_negate(b, b);
        EXPECT_SAME(a, b, "(-x)/y " << show(x) << show(y));
        EXPECT_EQ(sa, sb);
        if (bcd_is_finite(x)) {
            EXPECT_EQ(ERR_NONE, bcd_mul_wp(x, BCD_ONE, a));
            EXPECT_SAME(plain(x), a, "x*1 " << show(x));
            EXPECT_EQ(ERR_NONE, bcd_div_wp(x, BCD_ONE, a));
            EXPECT_SAME(plain(x), a, "x/1 " << show(x));
            if (!bcd_is_zero(x)) {
                EXPECT_EQ(ERR_NONE, bcd_div_wp(x, x, a));
                EXPECT_SAME(BCD_ONE, a, "x/x " << show(x));
            }
        }
        // a 12-digit value doubles and halves back to itself
        BcdReal r = x;
        bcd_round12(ERR_NONE, r);
        if (bcd_is_finite(r) && r.exponent < BCD_EXP_MAX) {
            bcd_double(r, a);
            EXPECT_EQ(ERR_NONE, bcd_half(a, b));
            EXPECT_SAME(plain(r), b, "half(double(x)) " << show(r));
        }
        // rounding twice changes nothing more
        BcdReal once = x, twice;
        const ErrorCode s = bcd_round12(ERR_NONE, once);
        twice = once;
        EXPECT_EQ(s, bcd_round12(s, twice));
        EXPECT_SAME(once, twice, "round12 twice " << show(x));
    }
}

}  // namespace
