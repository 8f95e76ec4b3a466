#pragma once
// Numbers in text that comes from other programs (the clipboard), read as a
// person means them: the sign in front, a thousands separator and a decimal
// mark as the user's locale writes them, an accountant's parentheses as a
// minus, "e" or "E" as an exponent only between a mantissa's digits and an
// exponent's; two numbers are never joined into one. Each number comes with
// where it stood (line and cell), so that a list can be taken whole.
#include <string>
#include <string_view>
#include <vector>

// How the user's locale writes numbers.
struct NumberMarks {
    char32_t decimal = U'.';
    char32_t group = U',';  // 0 when the locale groups no digits
};

// What Copy Number writes: a point, no grouping.
constexpr NumberMarks CALCULATOR_MARKS{U'.', 0};

// The largest power of ten of a number the calculator holds (and minus the
// smallest).
constexpr int PASTED_EXPONENT_LIMIT = 499;

struct PastedNumber {
    bool negative = false;
    // Its significant digits rounded to the calculator's twelve (half away
    // from zero), without leading or trailing zeros; empty for zero.
    std::string digits;
    int exponent = 0;  // the power of ten of the first digit
    // Its line in the text, from 0.
    int row = 0;
    // Its cell on the line, from 0: the tab-separated field it lies in, or on
    // a line without tabs its place among the line's numbers.
    int cell = 0;
    std::string text;  // as it stood in the text (UTF-8), sign, currency and parentheses included

    bool isZero() const { return digits.empty(); }
    // Within the calculator's range (zero included).
    bool fits() const { return isZero() || (exponent >= -PASTED_EXPONENT_LIMIT && exponent <= PASTED_EXPONENT_LIMIT); }
};

struct NumberReading {
    std::vector<PastedNumber> numbers;  // in the order they stand
    // Nothing but the numbers (with their signs, parentheses, currency and
    // percent signs) and white space.
    bool onlyNumbers = false;
};

// Every number of text (UTF-8; bytes that are no UTF-8 count as other
// characters). Besides the locale's decimal mark a point is a decimal mark
// wherever it cannot be the locale's thousands separator, so the plain form
// of programs reads right in any locale.
NumberReading readNumbers(std::string_view text, const NumberMarks& marks);

// The number in the calculator's plain form: "-1234.5", "0.05", "1.5E-7" (the
// exponent form when the plain one needs more than twelve digits), "0".
std::string calculatorText(const PastedNumber& number);

// The keys that key the number as a person keys it: its digits and point,
// the sign after the mantissa's digits, then EEX, the exponent's digits and
// its sign.
std::vector<int> numberKeys(const PastedNumber& number);
