// bcd_format on random values: with the display's limits it always writes
// something, never more than 19 characters plus the NUL, and mode 0 shows a
// 12-digit value exactly. ZENTRA_FORMAT_ITERATIONS sets the run's length
// (a long run by hand: ZENTRA_FORMAT_ITERATIONS=200000000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decimal/bcd_convert.h"
#include "format_test_util.h"

namespace {

// A custom length must stay large enough for the 19-character form to turn up, because the first
// test ends by requiring it. The second test runs a quarter of this number.
long iterations() {
    const char* env = std::getenv("ZENTRA_FORMAT_ITERATIONS");
    return env != nullptr ? std::atol(env) : 400000;
}

// Both tests seed this with a constant, so a failing index can be reached again by running the
// same build. Adding or removing a draw shifts the values that come after it.
struct Generator {
    std::mt19937_64 rng;

    // Gives 0 to n - 1; n must be positive, as it is the divisor.
    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    // 1..15 significant digits, the leading one nonzero.
    std::uint64_t mantissa(int digits) {
        // The leading digit goes to bits 56 to 59 and later ones follow downward, so three digits
        // use shifts 56, 52 and 48. The 15th digit has shift 0, which makes 15 the largest valid
        // count; unused places stay zero.
        std::uint64_t m = static_cast<std::uint64_t>(1 + below(9)) << 56;
        for (int k = 1; k < digits; ++k) m |= static_cast<std::uint64_t>(below(10)) << (4 * (14 - k));
        return m;
    }

    int exponent() {
        // Four equally likely ranges: -15 to 15, -499 to 499, the three values at either end of
        // the stored range, and -49999 to 49999.
        switch (below(4)) {
            case 0: return below(31) - 15;  // everyday magnitudes
            case 1: return below(999) - 499;  // any stored value
            case 2: return below(2) ? 499 - below(3) : below(3) - 499;  // the range's ends
            default: return below(99999) - 49999;  // working precision
        }
    }

    BcdReal value() {
        // One value in twenty is zero, one an infinity or invalid, one shaped like a date, and the
        // other seventeen are ordinary numbers.
        switch (below(20)) {
            case 0: return BCD_ZERO;
            case 1:
                return below(3) == 0 ? BCD_PLUS_INF : below(2) ? BCD_MINUS_INF : BcdReal{KIND_INVALID, below(45), 0, 0};
            case 2: {  // a date's shape, valid or not
                BcdReal x{KIND_DATE, below(2), 0, 0};
                // With exponent 1 the part before the point has two digits, so 12.312008 takes 8
                // digits in all. With exponent 0, 1.012008 takes 7, and an 8th is a digit after
                // the year.
                bcd_set_mantissa(x, mantissa(x.exponent == 1 ? 8 : 7 + below(2)));
                return x;
            }
            default: {
                BcdReal x{below(2) ? KIND_POSITIVE : KIND_NEGATIVE, exponent(), 0, 0};
                // Two thirds of the numbers have exactly the 12 digits a display can show; the
                // rest vary from 1 to 15, and longer ones make the formatter round.
                bcd_set_mantissa(x, mantissa(below(3) == 0 ? 1 + below(15) : 12));
                return x;
            }
        }
    }
};

// The value a text of digits, mark and exponent reads as, as (digits with
// trailing zeros removed, exponent of the leading digit); independent of
// the library.
std::pair<std::string, long> read_text(const std::string& text, char mark) {
    std::string digits;
    long int_digits = -1, exp10 = 0;
    std::size_t p = text[0] == '-' ? 1 : 0;
    for (; p < text.size() && text[p] != 'E'; ++p) {
        // The number of digits seen so far fixes the place of the mark. Group separators match
        // neither branch and drop out.
        if (text[p] == mark) int_digits = static_cast<long>(digits.size());
        else if (text[p] >= '0' && text[p] <= '9') digits += text[p];
    }
    if (p < text.size()) exp10 = std::stol(text.substr(p + 1));
    // Without a mark the whole digit string is the integer part, which is known just after the
    // loop.
    if (int_digits < 0) int_digits = static_cast<long>(digits.size());
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return {"", 0};
    digits = digits.substr(lead);
    digits.erase(digits.find_last_not_of('0') + 1);
    // Leading zeros lower the exponent: "0.00123" has one integer digit and three leading zeros,
    // so it reads as ("123", -3).
    return {digits, int_digits - 1 - static_cast<long>(lead) + exp10};
}

std::pair<std::string, long> value_of(const BcdReal& x) {
    std::string digits;
    for (int k = 14; k >= 0; --k) digits += static_cast<char>('0' + ((bcd_mantissa(x) >> (4 * k)) & 0xF));
    // Strips trailing zeros to match the form read_text returns; the leading digit must be nonzero
    // for the two to agree.
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, x.exponent};
}

TEST(BcdFormatBounds, NeverMoreThanNineteenCharacters) {
    Generator gen{std::mt19937_64(20261215)};
    const long n = iterations();
    std::size_t longest = 0;
    for (long i = 0; i < n; ++i) {
        const BcdReal x = gen.value();
        const bool comma = gen.below(2);
        // The separator is the other one of '.' and ',', so it cannot be confused with the mark.
        const char group = gen.below(2) ? (comma ? '.' : ',') : 0;
        // A quarter of the counts range up to 255, far beyond what fits, so that the shortening of
        // decimals is exercised too.
        const int decimals = gen.below(4) == 0 ? gen.below(256) : gen.below(12);
        const unsigned flags = static_cast<unsigned>(gen.below(4)) | (gen.below(2) ? BCD_FMT_DAY_FIRST : 0u) |
                               (gen.below(2) ? BCD_FMT_WEEKDAY : 0u);
        char buf[64];
        std::memset(buf, 0x7F, sizeof buf);
        const char* end = bcd_format(x, buf, display_chars(comma ? ',' : '.', group), display_limits(decimals), flags);
        // Must come first: the length and the terminator below are read through end.
        ASSERT_NE(end, nullptr) << i;
        const std::size_t length = static_cast<std::size_t>(end - buf);
        ASSERT_EQ(*end, '\0') << i;
        ASSERT_EQ(std::strlen(buf), length) << i;
        ASSERT_LE(length, 19u) << i << " \"" << buf << "\" x " << x.kind << " e " << x.exponent << " " << std::hex
                               << x.hi << " " << x.lo << std::dec << " flags " << flags << " fix " << decimals;
        // The filler after the terminator must be untouched, which shows that no longer text was
        // written and then cut short.
        for (std::size_t k = length + 1; k < sizeof buf; ++k) ASSERT_EQ(buf[k], 0x7F) << i;
        if (length > longest) longest = length;
    }
    // For example "-1.23456789012E-499": a sign, 13 characters of mantissa and 5 of exponent.
    EXPECT_EQ(longest, 19u);  // the longest form does occur
}

TEST(BcdFormatBounds, ModeZeroShowsTwelveDigitValuesExactly) {
    Generator gen{std::mt19937_64(99)};
    const long n = iterations() / 4;
    for (long i = 0; i < n; ++i) {
        BcdReal x{gen.below(2) ? KIND_POSITIVE : KIND_NEGATIVE, gen.below(999) - 499, 0, 0};
        // At most 12 digits, with exponents in the stored range, so no digit has to be rounded
        // away and the comparison can be exact.
        bcd_set_mantissa(x, gen.mantissa(1 + gen.below(12)));
        const bool comma = gen.below(2);
        char buf[64];
        ASSERT_NE(bcd_format(x, buf, display_chars(comma ? ',' : '.', gen.below(2) ? (comma ? '.' : ',') : 0),
                             display_limits(0), BCD_FMT_ALL),
                  nullptr);
        const std::string text = buf;
        // read_text drops the sign, so it is checked separately.
        ASSERT_EQ(text[0] == '-', x.kind == KIND_NEGATIVE) << text;
        ASSERT_EQ(read_text(text, comma ? ',' : '.'), value_of(x)) << text << " e " << x.exponent;
        // No trailing zeros after the mark in positional notation.
        if (text.find('E') == std::string::npos && text.find(comma ? ',' : '.') != std::string::npos) {
            // Scientific text is left out because it may keep its zeros, as in 1.00000000000E12.
            ASSERT_NE(text.back(), '0') << text;
        }
    }
}

}  // namespace
