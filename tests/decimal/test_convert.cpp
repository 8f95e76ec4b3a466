// Integers and BCD digit words to and from BcdReal.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "decimal/bcd_convert.h"

namespace {

// Independent reading of a BcdReal: its 15 digits as text.
std::string digits_of(const BcdReal& x) {
    std::string s;
    // The leading digit sits in bits 56 to 59, so k runs down from 14 to 0 and the top four bits
    // of the 64-bit word are not read. A high word of 0x03100000 with a zero low word gives "310"
    // followed by twelve zeros.
    for (int k = 14; k >= 0; --k) s += static_cast<char>('0' + ((bcd_mantissa(x) >> (4 * k)) & 0xF));
    return s;
}

// Takes the high word before the low one, the reverse of the BcdReal initializer, so that a table
// row shows the digits in reading order: 0x02147483, 0x64700000 is 2147483 then 647.
BcdReal make(std::int32_t kind, std::int32_t exponent, std::uint32_t hi, std::uint32_t lo) {
    return BcdReal{kind, exponent, lo, hi};
}

TEST(BcdFromInt, PlacesDigitsFromTheLeadingPosition) {
    struct Case {
        std::int32_t n;
        BcdReal expected;
    };
    const Case cases[] = {
        {0, BCD_ZERO},
        {1, make(KIND_POSITIVE, 0, 0x01000000, 0)},
        {-1, make(KIND_NEGATIVE, 0, 0x01000000, 0)},
        {310, make(KIND_POSITIVE, 2, 0x03100000, 0)},
        {2147483647, make(KIND_POSITIVE, 9, 0x02147483, 0x64700000)},
        {-2147483647, make(KIND_NEGATIVE, 9, 0x02147483, 0x64700000)},
        {1000000000, make(KIND_POSITIVE, 9, 0x01000000, 0)},
    };
    for (const Case& c : cases) {
        // Start from junk in all four fields, so that a field bcd_from_int leaves unwritten shows
        // up as a mismatch, above all in the row for zero.
        BcdReal r{99, 99, 99, 99};
        bcd_from_int(c.n, r);
        EXPECT_EQ(r.kind, c.expected.kind) << c.n;
        EXPECT_EQ(r.exponent, c.expected.exponent) << c.n;
        EXPECT_EQ(r.hi, c.expected.hi) << c.n;
        EXPECT_EQ(r.lo, c.expected.lo) << c.n;
    }
}

TEST(BcdFromInt, AgreesWithDecimalTextAndRoundTripsThroughToInt) {
    std::mt19937 rng(12345);
    for (int i = 0; i < 200000; ++i) {
        // Spread the magnitudes over every digit count.
        const int digits = 1 + static_cast<int>(rng() % 10);
        // A 32-bit draw ends at 4294967295, so a separate last digit is added to reach 9999999999;
        // this needs the 64-bit type.
        std::int64_t mag = rng() % 1000000000ll * 10 + rng() % 10;
        // Dropping 10 - digits places leaves at most that many digits: with digits = 3, seven
        // divisions turn 4294967295 into 429.
        for (int k = digits; k < 10; ++k) mag /= 10;
        // The clamp keeps both mag and -mag inside int32_t; INT32_MIN is therefore not reached
        // here and has its own rows in the BcdToInt table.
        if (mag > 2147483647) mag = 2147483647;
        const std::int32_t n = static_cast<std::int32_t>(rng() % 2 ? -mag : mag);
        BcdReal r;
        bcd_from_int(n, r);
        // Zero has no leading digit or sign to compare, so the checks below, which derive both
        // from the text, do not apply to it.
        if (n == 0) {
            EXPECT_EQ(r.hi, 0u);
            continue;
        }
        const std::string text = std::to_string(mag);
        ASSERT_EQ(r.exponent, static_cast<int>(text.size()) - 1) << n;
        ASSERT_EQ(digits_of(r), text + std::string(15 - text.size(), '0')) << n;
        ASSERT_EQ(r.kind, n < 0 ? KIND_NEGATIVE : KIND_POSITIVE) << n;
        ASSERT_EQ(bcd_to_int(r), n);
    }
}

TEST(BcdToInt, TruncatesTowardZeroAndSaturates) {
    struct Case {
        BcdReal x;
        std::int32_t expected;
    };
    const Case cases[] = {
        {make(KIND_NEGATIVE, -1, 0x09000000, 0), 0},  // -0.9
        {make(KIND_POSITIVE, -1, 0x09999999, 0x99999990), 0},  // 0.99999999999999
        {make(KIND_POSITIVE, 0, 0x01999999, 0x99999990), 1},  // 1.9999999999999
        {make(KIND_NEGATIVE, 1, 0x01250000, 0), -12},  // -12.5
        {make(KIND_POSITIVE, 9, 0x02147483, 0x64790000), 2147483647},  // 2147483647.9
        {make(KIND_NEGATIVE, 9, 0x02147483, 0x64700000), -2147483647},
        {make(KIND_NEGATIVE, 9, 0x02147483, 0x64800000), INT32_MIN},  // -2147483648 saturates
        {make(KIND_POSITIVE, 9, 0x03000000, 0), 2147483647},  // 3E9
        {make(KIND_NEGATIVE, 9, 0x03000000, 0), INT32_MIN},  // -3E9
        {make(KIND_POSITIVE, 12, 0x01000000, 0), 2147483647},
        {make(KIND_DATE, 0, 0x01012008, 0), 1},  // a date is a positive number
        {BCD_PLUS_INF, 2147483647},
        {BCD_MINUS_INF, INT32_MIN},
        {BCD_INVALID, 0},
        {make(KIND_INVALID, 31, 0, 0), INT32_MIN},  // invalid carrying code 31
        {BCD_ZERO, 0},
    };
    // std::hex changes just the high word printed after it, since each failed check builds its own
    // message stream.
    for (const Case& c : cases)
        EXPECT_EQ(bcd_to_int(c.x), c.expected) << c.x.kind << " " << c.x.exponent << " " << std::hex << c.x.hi;
}

TEST(BcdDigitWords, ConvertBetweenBinaryAndPackedDigits) {
    struct Case {
        std::uint32_t bin;
        std::uint32_t bcd;
    };
    const Case cases[] = {{0, 0}, {12312008, 0x12312008}, {310, 0x0310}, {99999999, 0x99999999},
                          {7, 7}, {10000000, 0x10000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(bcd_bin_to_bcd8(c.bin), c.bcd) << c.bin;
        EXPECT_EQ(bcd_bcd8_to_bin(c.bcd), c.bin) << c.bin;
    }
    // More than eight digits do not fit the word. The answer is then all ones, which cannot be
    // mistaken for a result because F is not a decimal digit.
    EXPECT_EQ(bcd_bin_to_bcd8(100000001), 0xFFFFFFFFu);
    EXPECT_EQ(bcd_bin_to_bcd8(0xFFFFFFFFu), 0xFFFFFFFFu);
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t n = rng() % 100000000u;
        const std::uint32_t w = bcd_bin_to_bcd8(n);
        // Reading the hex digits of w as decimal text gives n back.
        char text[16];
        // A wrong nibble of A to F would print as a letter, where stoul stops reading or throws,
        // so it cannot pass as n.
        std::snprintf(text, sizeof text, "%x", w);
        ASSERT_EQ(std::stoul(text), n);
        ASSERT_EQ(bcd_bcd8_to_bin(w), n);
    }
}

}  // namespace
