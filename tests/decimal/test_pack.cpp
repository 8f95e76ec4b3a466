// The stored 8-byte form.
#include <gtest/gtest.h>

#include "bcd_test_util.h"
#include "decimal/bcd_arith.h"

namespace {

// Pins the packed layout by exact words: the kind nibble tops hi, twelve digit nibbles run on into
// lo, and the last three nibbles of lo hold the exponent in two's complement, so 1.5E-499 ends in
// E0D, which is -499. The same words are then read back through unpack, and the form made for
// results, which turns infinities into error codes, has its own table.
TEST(Pack, DocumentedWords) {
    struct Case {
        const char* x;
        std::uint32_t hi, lo;
    } cases[] = {
        {"1", 0x01000000u, 0x00000000u},
        {"-1", 0x91000000u, 0x00000000u},
        {"0.301029995664", 0x03010299u, 0x95664FFFu},
        {"1.012008d", 0x71012008u, 0x00000000u},
        {"nan:31", 0x40000000u, 0x0000001Fu},
        {"0", 0, 0},
        {"1.99999999999999", 0x02000000u, 0},
        {"-9.99999999999E499", 0x99999999u, 0x99999000u | 0x1F3u},
        {"inf", 0x69999999u, 0x9999934Fu},
        {"-inf", 0x29999999u, 0x9999934Fu},
        {"1.5E-499", 0x01500000u, 0x00000E0Du},
    };
    for (const auto& c : cases) {
        const PackedReal p = bcd_pack(num(c.x));
        EXPECT_EQ(c.hi, p.hi) << c.x;
        EXPECT_EQ(c.lo, p.lo) << c.x;
    }
}

TEST(Pack, UnpackRestoresRoundedValues) {
    const char* values[] = {"1",         "-1",           "0",      "0.301029995664",
                            "1.012008d", "nan:31",       "nan",    "9.99999999999E499",
                            "-1E-499",   "123456789012", "-4.5E-7"};
    for (const char* v : values) EXPECT_BCD_EQ(num(v), bcd_unpack(bcd_pack(num(v))));
    // The fifteenth digit does not survive packing: twelve digits are kept, so this value rounds
    // up to 2 and can't sit in the list above.
    EXPECT_BCD_EQ(num("2"), bcd_unpack(bcd_pack(num("1.99999999999999"))));
}

TEST(Pack, InfinityUnpacksWithTwelveNines) {
    EXPECT_BCD_EQ(num("raw:2:847:0999999999999000"), bcd_unpack(bcd_pack(BCD_PLUS_INF)));
    EXPECT_BCD_EQ(num("raw:-2:847:0999999999999000"), bcd_unpack(bcd_pack(BCD_MINUS_INF)));
}

// An infinity becomes an invalid word with its code in lo: 31 under status 0 or 1, otherwise the
// status itself. A value already invalid keeps its own code, as nan:12 does.
TEST(Pack, Result) {
    struct Case {
        const char* x;
        int status;
        std::uint32_t hi, lo;
    } cases[] = {
        {"inf", 0, 0x40000000u, 31},
        {"-inf", 1, 0x40000000u, 31},
        {"nan", ERR_ZERO_DIV_ZERO, 0x40000000u, 5},
        {"inf", ERR_DIV_ZERO, 0x40000000u, 4},
        {"2.5", ERR_OVERFLOW, 0x02500000u, 0},  // a finite value travels without its error
        {"2.5", 1, 0x02500000u, 0},
        {"nan:12", 0, 0x40000000u, 12},
        // a working value that overflows when rounded is stored as the infinity it becomes
        {"9.99999999999999E499", 0, 0x40000000u, 31},
        {"-1E500", 1, 0x40000000u, 31},
        {"1E500", ERR_OVERFLOW, 0x40000000u, 3},
    };
    for (const auto& c : cases) {
        const PackedReal p = bcd_pack_result(num(c.x), c.status);
        EXPECT_EQ(c.hi, p.hi) << c.x << " " << c.status;
        EXPECT_EQ(c.lo, p.lo) << c.x << " " << c.status;
    }
}

// An invalid value and an infinity are not zero, and a date counts as finite.
TEST(Pack, ZeroTests) {
    EXPECT_FALSE(bcd_is_zero(BCD_INVALID));
    EXPECT_FALSE(bcd_is_zero(BCD_PLUS_INF));
    EXPECT_TRUE(bcd_is_zero(BCD_ZERO));
    EXPECT_TRUE(bcd_is_finite(num("1.012008d")));
    EXPECT_FALSE(bcd_is_finite(BCD_MINUS_INF));
}

}  // namespace
