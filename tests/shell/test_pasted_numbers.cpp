// Numbers read out of pasted text as a person means them, in the locale's
// marks, and the keys that key them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "shell/pasted_numbers.h"

namespace {

constexpr NumberMarks US{U'.', U','};
constexpr NumberMarks GERMAN{U',', U'.'};
constexpr NumberMarks FRENCH{U',', U'\u202F'};
constexpr NumberMarks SWISS{U'.', U'\u2019'};

// The numbers found, in the calculator's form, joined by "|".
std::string found(const NumberReading& reading) {
    std::string out;
    for (const PastedNumber& n : reading.numbers) out += (out.empty() ? "" : "|") + calculatorText(n);
    return out;
}

TEST(PastedNumbers, ReadAsAPersonMeansThem) {
    struct Case {
        const char* text;
        NumberMarks marks;
        const char* numbers;
        bool onlyNumbers;
    };
    // clang-format off
    const Case cases[] = {
        // The sign in front is the number's.
        {"-12.5", US, "-12.5", true},               {"+7", US, "7", true},
        {"\u221212.5", US, "-12.5", true},          {"  -0.5\n", US, "-0.5", true},
        // Words around a number are not keys; an "e" only between a
        // mantissa's digits and an exponent's is an exponent.
        {"Rate: 5.25%", US, "5.25", false},         {"1.5E-17", US, "1.5E-17", true},
        {"2e+3", US, "2000", true},                 {"1.5e-7", US, "0.00000015", true},
        {"5e", US, "5", false},
        {"e5", US, "5", false},                     {"Rate", US, "", false},
        // Numbers on lines, in cells or apart are never joined.
        {"100\n200\n300", US, "100|200|300", true}, {"100\r\n200", US, "100|200", true},
        {"1\t2", US, "1|2", true},                  {"12 13", US, "12|13", true},
        {"10-20", US, "10|20", false},              {"2024-05-12", US, "2024|5|12", false},
        {"x-5", US, "5", false},
        // Thousands separators and the decimal mark as the locale writes them.
        {"1,234.56", US, "1234.56", true},          {"1.234,56", GERMAN, "1234.56", true},
        {"1,234,567", US, "1234567", true},         {"1.234.567", GERMAN, "1234567", true},
        {"1\u202F234,5", FRENCH, "1234.5", true},   {"1\u00A0234,5", FRENCH, "1234.5", true},
        {"1\u2019234.5", SWISS, "1234.5", true},    {"1'234.5", SWISS, "1234.5", true},
        {"1 234,5", FRENCH, "1|234.5", true},       // a plain space sets numbers apart
        {"1,5", GERMAN, "1.5", true},               {"1,2,3", US, "1|2|3", false},
        {"1,2,3", GERMAN, "1.2|3", false},          {"1,23", US, "1|23", false},
        {"1.234,56", US, "1.234|56", false},        // not a number as this locale writes them
        {"1,2345", US, "1|2345", false},
        // A point is a decimal mark too where it cannot group thousands.
        {"3.14159", GERMAN, "3.14159", true},       {"1234.5", GERMAN, "1234.5", true},
        {"-12.5", GERMAN, "-12.5", true},           {"1.234", GERMAN, "1234", true},
        {"1.234.5", GERMAN, "1234|5", false},       {".5", GERMAN, "0.5", true},
        // An accountant's parentheses, currency, percent.
        {"(1,234.50)", US, "-1234.5", true},        {"(500)", US, "-500", true},
        {"($12)", US, "-12", true},                 {"-$1,234.50", US, "-1234.5", true},
        {"$-12", US, "-12", true},                  {"12 \u20AC", US, "12", false},
        {"\u20AC12", US, "12", true},               {"(5", US, "5", false},
        // Twelve digits, rounded half away from zero; zero has no sign.
        {"3.14159265358979", US, "3.14159265359", true},
        {"9.9999999999999", US, "10", true},        {"-0.0000", US, "0", true},
        {"123456789012345", US, "1.23456789012E14", true},
        {"0.000000000001234", US, "1.234E-12", true},
        {"12345678901.5", US, "12345678901.5", true},
        // Bytes that are no UTF-8 are other characters.
        {"\xFF" "12\xC3", US, "12", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const NumberReading reading = readNumbers(c.text, c.marks);
        EXPECT_EQ(found(reading), c.numbers) << c.text;
        EXPECT_EQ(reading.onlyNumbers, c.onlyNumbers) << c.text;
    }
}

TEST(PastedNumbers, EachNumberKnowsItsRowAndCellAndItsText) {
    // A sheet's two columns with a heading, a blank cell and a total line
    // whose cells are set apart by spaces only.
    const NumberReading reading = readNumbers("Year\tFlow\n1\t-1,000\n2\t\n3\t(250.5)\nsum 3 -750", US);
    struct Where {
        const char* number;
        int row, cell;
        const char* text;
    };
    const Where expected[] = {
        {"1", 1, 0, "1"}, {"-1000", 1, 1, "-1,000"}, {"2", 2, 0, "2"}, {"3", 3, 0, "3"}, {"-250.5", 3, 1, "(250.5)"},
        {"3", 4, 0, "3"}, {"-750", 4, 1, "-750"},
    };
    ASSERT_EQ(reading.numbers.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PastedNumber& n = reading.numbers[i];
        EXPECT_EQ(calculatorText(n), expected[i].number) << i;
        EXPECT_EQ(n.row, expected[i].row) << i;
        EXPECT_EQ(n.cell, expected[i].cell) << i;
        EXPECT_EQ(n.text, expected[i].text) << i;
    }
}

TEST(PastedNumbers, RangeIsTheCalculators) {
    struct Case {
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {"9.99999999999E499", true},
        {"9.999999999999E499", false},  // rounds up to 1E500
        {"1E-499", true},
        {"0.9E-499", false},
        {"1E600", false},
        {"1E-600", false},
        {"0E900", true},
        {"1e99999999999999999999", false},
    };
    for (const Case& c : cases) {
        const NumberReading reading = readNumbers(c.text, US);
        ASSERT_EQ(reading.numbers.size(), 1u) << c.text;
        EXPECT_EQ(reading.numbers[0].fits(), c.fits) << c.text;
        EXPECT_EQ(numberKeys(reading.numbers[0]).empty(), !c.fits) << c.text;
    }
}

TEST(PastedNumbers, KeyedAsAPersonKeysThem) {
    constexpr int EEX[] = {KEY_SHIFT, KEY_CHS};
    struct Case {
        const char* text;
        std::vector<int> keys;
    };
    const Case cases[] = {
        // The sign after the digits: keyed first, +/- would change the shown
        // number or a pending operand instead.
        {"-12.5", {KEY_1, KEY_2, KEY_RADIX, KEY_5, KEY_CHS}},
        {"-0.05", {KEY_0, KEY_RADIX, KEY_0, KEY_5, KEY_CHS}},
        {"1.5E-17", {KEY_1, KEY_RADIX, KEY_5, EEX[0], EEX[1], KEY_1, KEY_7, KEY_CHS}},
        {"-2E300", {KEY_2, KEY_CHS, EEX[0], EEX[1], KEY_3, KEY_0, KEY_0}},
        // Twelve digits fit the plain form; thirteen take the exponent.
        {"123456789012", {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_0, KEY_1, KEY_2}},
        {"1E12", {KEY_1, EEX[0], EEX[1], KEY_1, KEY_2}},
        {"0", {KEY_0}},
    };
    for (const Case& c : cases) {
        const NumberReading reading = readNumbers(c.text, US);
        ASSERT_EQ(reading.numbers.size(), 1u) << c.text;
        EXPECT_EQ(numberKeys(reading.numbers[0]), c.keys) << c.text;
    }
}

}  // namespace
