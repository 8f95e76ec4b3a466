// Random operands through the library and through the digit-by-digit model
// in bcd_reference.h; every digit, kind, exponent and status must agree.
// ZENTRA_SEED replays a run, ZENTRA_ITERATIONS lengthens it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "bcd_random.h"
#include "bcd_reference.h"
#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"

namespace {

using BinaryOp = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);

// Prints a model value in the same layout as show(), with the mantissa as one 16-digit hex word,
// so equal values give identical text in a failure message.
std::string show_num(const ref::Num& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{kind %d, exp %" PRId64 ", %016" PRIX64 "}", v.kind, v.e, v.m);
    return buf;
}

// Exact match with no tolerance. Zeros, infinities and invalid values must also agree in exponent
// and digits, not just in kind.
bool same(const ref::Num& expected, const BcdReal& actual) {
    return expected.kind == actual.kind && expected.e == actual.exponent && expected.m == bcd_mantissa(actual);
}

// gtest builds a new fixture for each TEST_F, so the counters start at zero in each test, and each
// test makes its own OperandSource from seed_.
class Differential : public ::testing::Test {
protected:
    void SetUp() override {
        seed_ = test_seed();
        std::printf("seed %" PRIu64 " (replay with ZENTRA_SEED=%" PRIu64 ")\n", seed_, seed_);
        RecordProperty("seed", std::to_string(seed_));
    }

    // Common end of the comparisons: y is null for one-operand functions, and actual and status
    // must come from the same call. Both value and status have to match the model.
    void check(const char* op, const BcdReal& x, const BcdReal* y, const ref::Result& expected, const BcdReal& actual,
               int status) {
        ++checked_;
        if (same(expected.v, actual) && expected.status == status) return;
        // The first 20 mismatches are reported. The 21st is only counted, which makes failures_ <=
        // 20 false and ends the caller's loop after its current pass.
        if (++failures_ > 20) return;
        ADD_FAILURE() << op << "(" << show(x) << (y ? ", " + show(*y) : std::string()) << ") = " << show(actual)
                      << " status " << status << ", model " << show_num(expected.v) << " status " << expected.status
                      << " [seed " << seed_ << "]";
    }

    // Runs one library function and its model on the same operands. The model functions give
    // working-precision results, so with round set the expected value goes through ref::round12
    // too.
    void binary(const char* name, BinaryOp op, ref::Result (*model)(const ref::Num&, const ref::Num&), bool round,
                const BcdReal& x, const BcdReal& y) {
        BcdReal r;
        const int status = op(x, y, r);
        ref::Result expected = model(ref::from(x), ref::from(y));
        // The model's status must go in with its value because it decides ties: 2.50000000000500
        // rounds to 2.5 with status 0 but to 2.50000000001 with status 1.
        if (round) expected = ref::round12(expected.status, expected.v);
        check(name, x, &y, expected, r, status);
    }

    std::uint64_t seed_ = 0;
    long checked_ = 0;
    int failures_ = 0;
};

// These wrappers give binary() plain two-operand function pointers for the subtraction models.
ref::Result model_sub_wp(const ref::Num& x, const ref::Num& y) { return ref::sub_wp(x, y); }
ref::Result model_sub_trunc(const ref::Num& x, const ref::Num& y) { return ref::sub_trunc(x, y); }

TEST_F(Differential, FourOperations) {
    OperandSource src(seed_);
    const long n = test_iterations(60000);
    for (long i = 0; i < n && failures_ <= 20; ++i) {
        const BcdReal x = src.any();
        const BcdReal y = src.partner(x);
        binary("add_wp", bcd_add_wp, ref::add_wp, false, x, y);
        binary("add", bcd_add, ref::add_wp, true, x, y);
        binary("sub_wp", bcd_sub_wp, model_sub_wp, false, x, y);
        binary("sub", bcd_sub, model_sub_wp, true, x, y);
        binary("add_trunc", bcd_add_trunc, ref::add_trunc, false, x, y);
        binary("sub_trunc", bcd_sub_trunc, model_sub_trunc, false, x, y);
        binary("mul_wp", bcd_mul_wp, ref::mul_wp, false, x, y);
        binary("mul", bcd_mul, ref::mul_wp, true, x, y);
        binary("div_wp", bcd_div_wp, ref::div_wp, false, x, y);
        binary("div", bcd_div, ref::div_wp, true, x, y);
    }
    std::printf("%ld results compared\n", checked_);
}

TEST_F(Differential, RoundingAndNormalizing) {
    OperandSource src(seed_);
    const long n = test_iterations(60000);
    for (long i = 0; i < n && failures_ <= 20; ++i) {
        const BcdReal x = src.below(20) ? src.raw() : src.any();
        // Two draws in three give status 0 or 1, the values that steer the rounding of a tie. The
        // rest range over 0 to 44, to compare how other codes pass through.
        const ErrorCode in =
            src.below(3) ? static_cast<ErrorCode>(src.below(2)) : static_cast<ErrorCode>(src.below(45));
        BcdReal r = x;
        int status = bcd_round12(in, r);
        check("round12", x, nullptr, ref::round12(in, ref::from(x)), r, status);
        // Both functions work in place, so r is reset to x before the second one.
        r = x;
        status = bcd_normalize(in, r);
        check("normalize", x, nullptr, ref::normalize(in, ref::from(x)), r, status);
    }
}

TEST_F(Differential, ModHalfDoubleParts) {
    OperandSource src(seed_);
    const long n = test_iterations(30000);
    for (long i = 0; i < n && failures_ <= 20; ++i) {
        const BcdReal x = src.any();
        BcdReal y = src.partner(x);
        // The model's modulo subtracts digit by digit: keep its digit count modest.
        if (bcd_is_finite(x) && bcd_is_finite(y) && x.exponent - y.exponent > 60)
            y.exponent = x.exponent - static_cast<std::int32_t>(src.below(60));
        binary("mod", bcd_mod, ref::mod, false, x, y);
        BcdReal r;
        int status = bcd_half(x, r);
        check("half", x, nullptr, ref::half(ref::from(x)), r, status);
        status = bcd_double(x, r);
        check("double", x, nullptr, ref::twice(ref::from(x)), r, status);
        status = bcd_int_part(x, r);
        // The model's int_part returns no status, so 0 is what the library must return.
        // round_digits below has none on either side, and its two zeros leave only the value to
        // compare.
        check("int_part", x, nullptr, {ref::int_part(ref::from(x)), 0}, r, status);
        status = bcd_frac_part(x, r);
        check("frac_part", x, nullptr, ref::frac_part(ref::from(x)), r, status);
        // These two checks bypass check(), so their failures do not count toward the limit that
        // stops the loop.
        EXPECT_EQ(ref::is_integer(ref::from(x)), bcd_is_integer(x)) << show(x);
        EXPECT_EQ(ref::parity_sign(ref::from(x)), bcd_parity_sign(x)) << show(x);
        // Digit counts run from -3 to 16, past both ends of the 15 stored digits.
        const int digits = static_cast<int>(src.below(20)) - 3;
        const unsigned flags = static_cast<unsigned>(src.below(4));
        bcd_round_digits(x, digits, flags, r);
        check(("round_digits n=" + std::to_string(digits) + " flags=" + std::to_string(flags)).c_str(), x, nullptr,
              {ref::round_digits(ref::from(x), digits, flags), 0}, r, 0);
    }
}

// The rounding bit-patterns that decide ties, made on purpose: x + y where
// y lands exactly half a unit (or just above or below) under x's 12th digit.
TEST_F(Differential, Ties) {
    OperandSource src(seed_);
    const long n = test_iterations(20000);
    for (long i = 0; i < n && failures_ <= 20; ++i) {
        BcdReal x = src.finite();
        // Clears D2 to D0, leaving x with exactly 12 digits in D14 to D3, so what falls below the
        // 12th digit of a sum comes from y.
        bcd_set_mantissa(x, bcd_mantissa(x) & ~0xFFFull);
        BcdReal y = x;
        y.kind = src.below(2) ? x.kind : (x.kind == KIND_NEGATIVE ? KIND_POSITIVE : KIND_NEGATIVE);
        // At 12 places down, y's leading digit lands in D2: for x = 1 and y = 5E-12 that is half
        // of the last kept unit, 1E-11. Distances 15 to 17 put it below D0, where only rounding or
        // the status can show it.
        const std::int32_t below_digits = 12 + static_cast<std::int32_t>(src.below(6));
        y.exponent = x.exponent - below_digits;
        // Exact half, just above, just below, half again so that it is drawn more often, and a
        // lone 1.
        static const std::uint64_t heads[] = {0x0500000000000000ull, 0x0500000000000001ull, 0x0499999999999999ull,
                                              0x0500000000000000ull, 0x0100000000000000ull};
        bcd_set_mantissa(y, heads[src.below(5)]);
        // Skips a y whose exponent has left the working range; the pass still counts as an
        // iteration.
        if (y.exponent < -BCD_EXP_WORK_MAX) continue;
        binary("add", bcd_add, ref::add_wp, true, x, y);
        binary("sub", bcd_sub, model_sub_wp, true, x, y);
        binary("add_trunc", bcd_add_trunc, ref::add_trunc, false, x, y);
        binary("mul", bcd_mul, ref::mul_wp, true, x, y);
    }
}

}  // namespace
