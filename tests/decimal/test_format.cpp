// Display text of numbers, special values and dates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decimal/bcd_convert.h"
#include "format_test_util.h"

namespace {

// Formats into a buffer with a guard region and returns the text, or
// "<null>"; checks that the returned end is the NUL that ends the text.
std::string format(const BcdReal& x, unsigned flags, int decimals = 0, char mark = '.', char group = 0,
                   std::uint32_t limits = 0) {
    char buf[64];
    std::memset(buf, 0x7F, sizeof buf);
    const char* end = bcd_format(x, buf, display_chars(mark, group), limits ? limits : display_limits(decimals), flags);
    if (end == nullptr) return "<null>";
    EXPECT_EQ(*end, '\0');
    EXPECT_EQ(static_cast<std::size_t>(end - buf), std::strlen(buf));
    return buf;
}

struct Case {
    const char* x;
    const char* all;  // mode 0
    const char* fixed;  // mode 1, decimals as given
    int decimals;
};

TEST(BcdFormat, ModesZeroAndFixed) {
    const Case cases[] = {
        {"0", "0", "0.00", 2},
        {"-1", "-1", "-1.00", 2},
        {"0.5", "0.5", "0.50", 2},
        {"123.456", "123.456", "123.46", 2},
        {"123456789012", "123456789012", "123456789012", 2},
        {"1234567890123", "1.23456789012E12", "1.23E12", 2},
        {"1E12", "1.00000000000E12", "1.00E12", 2},
        {"0.333333333333", "3.33333333333E-1", "0.33", 2},
        {"0.00001", "0.00001", "0.000010", 2},
        {"1.5E-12", "1.5E-12", "1.50E-12", 2},
        {"9.99999999999E499", "9.99999999999E499", "1.00E500", 2},
        {"-9.99999999999E-499", "-9.99999999999E-499", "-1.00E-498", 2},
        {"9.996", "9.996", "10.00", 2},
        {"12.5", "12.5", "13", 0},
        {"-0.000000001", "-0.000000001", "-0", 0},
        {"-2.5", "-2.5", "-3", 0},
        {"0.6", "0.6", "1", 0},
        {"0.25", "0.25", "0.3", 1},  // below 0.5 the count is significant digits
        {"0.0123456", "0.0123456", "0.0123", 3},
        {"99999999999.95", "1.00000000000E11", "100000000000", 1},  // the carry leaves no room for a decimal
        {"999999999999.5", "1.00000000000E12", "1.0E12", 1},  // no spare position for a carry: scientific
        {"123456.7891", "123456.7891", "123456.789100", 9},  // fixed decimals shortened to fit 12 digits
        {"1.23456789012345", "1.23456789012", "1.23456789012", 11},
        {"2E-499", "2E-499", "2.00E-499", 2},
    };
    for (const Case& c : cases) {
        const BcdReal x = num(c.x);
        EXPECT_EQ(format(x, BCD_FMT_ALL), c.all) << c.x;
        EXPECT_EQ(format(x, BCD_FMT_FIXED, c.decimals), c.fixed) << c.x << " FIX " << c.decimals;
    }
}

TEST(BcdFormat, ScientificWhenAsked) {
    EXPECT_EQ(format(num("123.456"), BCD_FMT_SCIENTIFIC, 3), "1.235E2");
    EXPECT_EQ(format(num("-0.000123456"), BCD_FMT_SCIENTIFIC, 2), "-1.23E-4");
    // The exponent 0 is not written.
    EXPECT_EQ(format(num("5"), BCD_FMT_SCIENTIFIC, 2), "5.00");
    // Eleven decimals and a three-digit negative exponent: the longest text.
    EXPECT_EQ(format(num("-1.23456789012E-499"), BCD_FMT_SCIENTIFIC, 11), "-1.23456789012E-499");
    EXPECT_EQ(format(num("-1.23456789012E-499"), BCD_FMT_FIXED, 11), "-1.23456789012E-499");
}

TEST(BcdFormat, GroupSeparatorsAndCommaMark) {
    const BcdReal x = num("-1234567.891");
    EXPECT_EQ(format(x, BCD_FMT_ALL, 0, '.', ','), "-1,234,567.891");
    EXPECT_EQ(format(x, BCD_FMT_ALL, 0, ',', '.'), "-1.234.567,891");
    EXPECT_EQ(format(x, BCD_FMT_ALL, 0, ',', 0), "-1234567,891");
    EXPECT_EQ(format(num("123456789012"), BCD_FMT_ALL, 0, '.', ','), "123,456,789,012");
    EXPECT_EQ(format(num("123"), BCD_FMT_FIXED, 2, '.', ','), "123.00");
    EXPECT_EQ(format(num("1234"), BCD_FMT_FIXED, 0, '.', ','), "1,234");
    // Only integer digits are grouped; scientific numbers have one.
    EXPECT_EQ(format(num("0.000123"), BCD_FMT_ALL, 0, ',', '.'), "0,000123");
    EXPECT_EQ(format(num("1.5E20"), BCD_FMT_ALL, 0, ',', '.'), "1,50000000000E20");
}

TEST(BcdFormat, SpecialKindsAreWords) {
    EXPECT_EQ(format(BCD_INVALID, BCD_FMT_ALL), "NaN");
    EXPECT_EQ(format(BcdReal{KIND_INVALID, 31, 0, 0}, BCD_FMT_FIXED, 2), "NaN");
    EXPECT_EQ(format(BCD_PLUS_INF, BCD_FMT_ALL), "Inf");
    EXPECT_EQ(format(BCD_MINUS_INF, BCD_FMT_FIXED, 4), "-Inf");
}

TEST(BcdFormat, DatesWithAndWithoutWeekday) {
    struct DateCase {
        const char* x;
        unsigned flags;
        const char* text;
    };
    const DateCase cases[] = {
        {"1.012008d", 0, "1 1 2008"},
        {"1.012008d", BCD_FMT_WEEKDAY, "1 1 2008E2"},  // a Tuesday
        {"12.312008d", BCD_FMT_WEEKDAY, "12 31 2008E3"},
        {"10.151582d", BCD_FMT_WEEKDAY, "10 15 1582E5"},
        {"31.129999d", BCD_FMT_WEEKDAY | BCD_FMT_DAY_FIRST, "31 12 9999E5"},
        {"1.052008d", BCD_FMT_WEEKDAY | BCD_FMT_DAY_FIRST, "1 5 2008E4"},  // 1 May 2008, a Thursday
        {"1.052008d", BCD_FMT_WEEKDAY, "1 5 2008E6"},  // 5 January 2008, a Saturday
        {"1.0120125d", BCD_FMT_WEEKDAY, "1 1 2012E7"},  // the digit after the year is no part of the date
        // Shaped like a date but not one: the year is written, no weekday.
        {"13.012008d", BCD_FMT_WEEKDAY, "13 1 2008"},
        // Mode bits do not matter for a date.
        {"1.012008d", BCD_FMT_FIXED, "1 1 2008"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(format(num(c.x), c.flags), c.text) << c.x;
    char buf[32];
    const std::uint32_t slash = '.' | std::uint32_t{'/'} << 24 | std::uint32_t{'E'} << 16;
    ASSERT_NE(bcd_format(num("1.012008d"), buf, slash, display_limits(0), BCD_FMT_WEEKDAY), nullptr);
    EXPECT_STREQ(buf, "1/1/2008E2");
    // A date-tagged value pushed out of a date's shape reads as a number;
    // the same digits untagged are just a number.
    EXPECT_EQ(format(num("101.012008d"), BCD_FMT_WEEKDAY), "101.012008");
    EXPECT_EQ(format(num("1.012008"), BCD_FMT_WEEKDAY), "1.012008");
}

TEST(BcdFormat, NullWhenNothingFits) {
    const std::uint32_t tiny = 0u | 15u << 8;  // no mantissa positions at all
    char buf[32];
    EXPECT_EQ(bcd_format(num("5"), buf, display_chars('.', 0), tiny, BCD_FMT_ALL), nullptr);
    EXPECT_EQ(bcd_format(num("5"), buf, display_chars('.', 0), tiny | 2u << 16, BCD_FMT_FIXED), nullptr);
    // Three mantissa positions and four in all: two decimals of a scientific value.
    const std::uint32_t narrow = 3u | 4u << 8;
    ASSERT_NE(bcd_format(num("1.2345E5"), buf, display_chars('.', 0), narrow, BCD_FMT_ALL), nullptr);
    EXPECT_STREQ(buf, "1.23E5");
}

}  // namespace
