// Any stored word, however it was damaged, unpacks into a value that every
// operation takes in bounded time: a digit nibble A..F, a kind nibble that
// packing never writes, digits without a leading digit, a zero with a sign
// or an exponent.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bcd_every_operation.h"
#include "bcd_test_util.h"

namespace {

// Words a damaged file may hold, and a few sound ones to meet them.
std::vector<std::uint64_t> hostile_words() {
    std::vector<std::uint64_t> words = {
        0x0A00000000000000ull, 0x0B00000000000005ull, 0x0F00000000000000ull, 0x01A0000000000000ull,
        0x0100000000A00000ull, 0x0999999999999FFFull, 0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull,
        0x0000000000001005ull, 0x0000000000001FFBull, 0x9000000000000000ull, 0x00000000000007FFull,
        0x7000000000000000ull, 0x7999999999999000ull, 0x71399999999900FFull, 0x4123456789ABC0FFull,
        0x6000000000000000ull, 0x20000000000007FFull, 0x3100000000000000ull, 0x5100000000000000ull,
        0x1100000000000000ull, 0x8100000000000000ull, 0xE100000000000000ull, 0x01000000000007FFull,
        0x0100000000000800ull, 0x0999999999999800ull, 0x99999999999997FFull, 0x0000000000000000ull,
        0x0100000000000000ull, 0x9250000000000FFFull, 0x0314159265359000ull, 0x7101200800000000ull,
        0x0500000000000002ull, 0x03600000000001F3ull,
    };
    return words;
}

TEST(Total, EveryOperationOnHostileWords) {
    const auto words = hostile_words();
    int n = 0;
    for (std::uint64_t a : words)
        for (std::uint64_t b : words) EXPECT_EQ(every_operation::run(a, b, n++), 0) << std::hex << a << " " << b;
}

// A random word: mostly decimal digits under a kind nibble that packing
// writes, so that the digits reach the arithmetic; now and then one digit
// or the kind nibble damaged.
std::uint64_t random_word(std::mt19937_64& random) {
    constexpr std::uint64_t kinds[] = {0x0, 0x9, 0x7, 0x4, 0x2, 0x6};
    std::uint64_t word = kinds[random() % 6] << 60 | (random() & 0xFFF);
    for (int d = 0; d < 12; ++d) word |= (random() % 10) << (12 + 4 * d);
    if (random() % 4 == 0) word ^= (random() % 16) << (12 + 4 * (random() % 13));
    return word;
}

TEST(Total, EveryOperationOnRandomWords) {
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t a = random_word(random), b = random_word(random);
        EXPECT_EQ(every_operation::run(a, b, i), 0) << std::hex << a << " " << b;
    }
}

// Values that unpack never makes, built by hand: digits without a leading
// digit, a digit in D15, digits above 9, exponents beyond the working range.
// Every operation still ends, without reading outside its tables (the
// sanitizer runs check that). Results are not checked: an operation that
// copies its operand (negate, min) hands such digits back as they were.
TEST(Total, EveryOperationEndsOnHandBuiltValues) {
    const BcdReal values[] = {
        {KIND_POSITIVE, 0, 0x00000123u, 0},
        {KIND_POSITIVE, 3, 0x12345678u, 0x00123456u},
        {KIND_NEGATIVE, -3, 0, 0x00123456u},
        {KIND_NEGATIVE, -5, 0x00000001u, 0},
        {KIND_POSITIVE, 0, 0x99999999u, 0x99999999u},
        {KIND_POSITIVE, 2, 0, 0x10000000u},
        {KIND_POSITIVE, 0, 0xABCDEF00u, 0x0ABCDEF0u},
        {KIND_POSITIVE, 100000, 0, 0x01000000u},
        {KIND_POSITIVE, -100000, 0, 0x01000000u},
        {KIND_NEGATIVE, -60000, 0x5u, 0x01234560u},
        {KIND_NEGATIVE, 60000, 0, 0x01234560u},
        {KIND_NEGATIVE, 7, 0, 0x00000010u},
        BCD_ONE,
    };
    int n = 0;
    for (const BcdReal& x : values)
        for (const BcdReal& y : values) every_operation::run_values(x, y, n++);
}

TEST(Total, UnpackGivesCanonicalValues) {
    struct Case {
        std::uint64_t word;
        const char* value;
    } cases[] = {
        {0x0A00000000000000ull, "nan"},  // a digit that is no decimal digit
        {0x0100000000B00000ull, "nan"},
        {0x0B00000000000005ull, "nan"},
        {0xF000000000000001ull, "nan"},  // kind nibbles packing never writes
        {0x3100000000000000ull, "nan"},
        {0x5100000000000000ull, "nan"},
        {0x8100000000000000ull, "nan"},
        {0x4123000000000000ull, "nan"},  // an invalid word's digits are dropped
        {0x400000000000001Full, "nan:31"},  // its error code travels
        {0x9000000000000005ull, "0"},  // no negative zero, no zero with an exponent
        {0x7000000000000000ull, "0"},
        {0x0000000000001005ull, "1E-6"},  // digits without a leading digit move up
        {0x9000000012340003ull, "-1.234E-4"},
        {0x0100000000000000ull, "1"},  // sound words as they were
        {0x9123456789012003ull, "-1.23456789012E3"},
        {0x7101200800000000ull, "1.012008d"},
        {0x7101A00800000000ull, "nan"},  // a date is checked as a number is
        {0x699999999999934Full, "raw:2:847:0999999999999000"},
        {0x0999999999999800ull, "9.99999999999E-2048"},
        {0x29999999999997FFull, "raw:-2:2047:0999999999999000"},
    };
    for (const auto& c : cases) EXPECT_BCD_EQ(num(c.value), bcd_unpack(packed_from_word(c.word))) << std::hex << c.word;
}

}  // namespace
