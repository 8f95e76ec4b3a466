// x!, nCr and nPr: factorials against exact integer factorials, Gamma at
// non-integers, combinations and permutations with their refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_factorial.h"

namespace {

// n! exactly, in base 10^9 limbs, least significant first.
struct BigFactorial {
    // 64 limbs hold 576 digits. The largest factorial asked for, 253!, has 500 digits and takes 56
    // limbs. Entries from used upward are uninitialized and must not be read.
    std::uint32_t limb[64];
    int used = 1;
    explicit BigFactorial(int n) {
        limb[0] = 1;
        // Starting at 2 leaves the initial 1 in place for n = 0 and n = 1.
        for (int f = 2; f <= n; ++f) {
            std::uint64_t carry = 0;
            for (int i = 0; i < used; ++i) {
                // The product needs 64 bits. The carry stays below f, so t is less than 10^9 * f.
                // For 13!, 479001600 * 13 = 6227020800 leaves 227020800 in the limb and carries 6.
                const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) * f + carry;
                limb[i] = static_cast<std::uint32_t>(t % 1000000000u);
                carry = t / 1000000000u;
            }
            // What is left after the top limb becomes a new one; for 13! that is the limb 6, and
            // used grows to 2.
            while (carry != 0) {
                limb[used++] = static_cast<std::uint32_t>(carry % 1000000000u);
                carry /= 1000000000u;
            }
        }
    }
    std::string digits() const {
        std::string s = std::to_string(limb[used - 1]);
        for (int i = used - 2; i >= 0; --i) {
            std::string part = std::to_string(limb[i]);
            // Lower limbs must be padded to nine digits or their leading zeros vanish. The middle
            // limb of 25! is 43330985 and has to be written as 043330985.
            s += std::string(9 - part.size(), '0') + part;
        }
        return s;
    }
};

// The exact factorial correctly rounded to 12 significant digits.
BcdReal rounded_factorial(int n) {
    std::string d = BigFactorial(n).digits();
    // Taken before the padding below, which would otherwise inflate the exponent of short
    // factorials.
    int exponent = static_cast<int>(d.size()) - 1;
    // At least 13 digits guarantee that rest is not empty, so rest[0] can be read.
    d.resize(std::max<std::size_t>(d.size(), 13), '0');
    std::string kept = d.substr(0, 12);
    const std::string rest = d.substr(12);
    // Rounds up above one half, and at exactly one half when the last kept digit is odd. For 20! =
    // 2432902008176640000 the kept digits are 243290200817 and rest starts with 6, so the result
    // ends in 818.
    bool up = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos) ||
              (rest[0] == '5' && (kept[11] - '0') % 2 == 1);
    if (up) {
        int i = 11;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        // The twelve digits were all nines and are now zeros. Twelve digits are kept by putting a
        // 1 in front of eleven of them, and the value moves up one power of ten.
        if (i < 0) {
            kept = "1" + kept.substr(0, 11);
            ++exponent;
        } else {
            ++kept[i];
        }
    }
    return num((kept.substr(0, 1) + "." + kept.substr(1) + "E" + std::to_string(exponent)).c_str());
}

TEST(Factorial, EveryIntegerUpTo253IsCorrectlyRounded) {
    for (int n = 0; n <= 253; ++n) {
        SCOPED_TRACE(n);
        BcdReal x, r;
        bcd_from_int(n, x);
        const ErrorCode status = bcd_factorial(x, r);
        // ERR_INEXACT is accepted, because larger factorials do not fit in 12 digits.
        EXPECT_FALSE(error_is_failure(status));
        EXPECT_BCD_EQ(n == 0 ? BCD_ONE : rounded_factorial(n), r);
    }
}

TEST(Factorial, PolesAndOverflow) {
    const struct {
        const char* x;
        std::int32_t kind;
    } cases[] = {{"254", KIND_PLUS_INF}, {"253.2", KIND_PLUS_INF}, {"-1", KIND_MINUS_INF},
                 {"-2", KIND_PLUS_INF},  {"-3", KIND_MINUS_INF},   {"-253.5", KIND_MINUS_INF}};
    // Just the kind is compared, as the other fields of an infinity carry no meaning. 254! lies
    // past the top exponent 499, since 253! is already about 5.17E499.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal r;
        bcd_factorial(num(c.x), r);
        EXPECT_EQ(r.kind, c.kind);
    }
    BcdReal r;
    // Together with 253.2 above, this brackets the overflow limit: here the result is still finite
    // and has the largest stored exponent.
    EXPECT_EQ(bcd_factorial(num("253.119055437"), r), ERR_INEXACT);
    EXPECT_EQ(r.kind, KIND_POSITIVE);
    EXPECT_EQ(r.exponent, 499);
}

// Gamma at non-integers; references from a 40-digit evaluation. The series
// with its rounding is good to one unit of the 12th digit.
TEST(Factorial, NonIntegersFollowGamma) {
    const struct {
        const char* x;
        const char* gamma;
    } cases[] = {
        {"0.5", "0.886226925452758"},        {"-0.5", "1.77245385090552"}, {"2.5", "3.32335097044784"},
        {"10.5", "11899423.0839622"},        {"-2.5", "2.36327180120735"}, {"100.25", "2.95583744754337E158"},
        {"-100.5", "3.37045927390672E-157"}, {"7.3", "9281.39252574654"},  {"0.001", "0.999423772484595"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        BcdReal r, diff, tolerance;
        EXPECT_FALSE(error_is_failure(bcd_factorial(num(c.x), r)));
        const BcdReal want = num(c.gamma);
        // The difference is taken in working precision, so that the comparison adds no rounding to
        // 12 digits of its own.
        bcd_sub_wp(r, want, diff);
        bcd_abs(diff);
        tolerance = num("1");
        // The 12th significant digit stands 11 places below the leading one. For 0.5 the reference
        // has exponent -1, so the tolerance is 1E-12.
        tolerance.exponent = want.exponent - 11;
        EXPECT_TRUE(bcd_less_equal(diff, tolerance)) << show(r) << " vs " << show(want);
    }
}

TEST(Combinatorics, CountsAndRefusals) {
    const struct {
        const char* n;
        const char* k;
        const char* ncr;  // nullptr: invalid input
        const char* npr;
    } cases[] = {
        {"5", "2", "10", "20"},
        {"5", "0", "1", "1"},
        {"0", "0", "1", "1"},
        {"5", "5", "1", "120"},
        {"5", "4", "5", "120"},  // nPr with k = n - 1 is n!
        {"52", "5", "2598960", "311875200"},
        {"1000", "3", "166167000", "997002000"},
        {"100", "50", "1.00891344546E29", "3.06851875625E93"},
        {"2", "5", nullptr, nullptr},
        {"-5", "2", nullptr, nullptr},
        {"5.5", "2", nullptr, nullptr},
        {"5", "1.5", nullptr, nullptr},
        {"1E12", "2", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.n) + " " + c.k);
        BcdReal r;
        const ErrorCode s1 = bcd_combinations(num(c.n), num(c.k), r);
        // A refused input must give both the error status and an invalid result, so that no
        // earlier number stays in r.
        if (c.ncr == nullptr) {
            EXPECT_EQ(s1, ERR_INVALID_INPUT);
            EXPECT_EQ(r.kind, KIND_INVALID);
        } else {
            EXPECT_FALSE(error_is_failure(s1));
            EXPECT_BCD_EQ(num(c.ncr), r);
        }
        const ErrorCode s2 = bcd_permutations(num(c.n), num(c.k), r);
        if (c.npr == nullptr) {
            EXPECT_EQ(s2, ERR_INVALID_INPUT);
        } else {
            EXPECT_FALSE(error_is_failure(s2));
            EXPECT_BCD_EQ(num(c.npr), r);
        }
    }
    // Results past the range end as an infinity; the key then reports it.
    BcdReal r;
    // C(2000, 1000) is about 2E600, beyond the largest stored exponent of 499.
    bcd_combinations(num("2000"), num("1000"), r);
    EXPECT_EQ(r.kind, KIND_PLUS_INF);
    // No value in, no value out, and nothing to report.
    EXPECT_EQ(bcd_combinations(BCD_INVALID, num("2"), r), ERR_NONE);
    EXPECT_EQ(r.kind, KIND_INVALID);
}

}  // namespace
