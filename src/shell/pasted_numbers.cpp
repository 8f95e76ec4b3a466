#include "shell/pasted_numbers.h"

#include <cstddef>

#include "core/key_script.h"

namespace {

constexpr std::size_t CALCULATOR_DIGITS = 12;

// A code point of the text and where its UTF-8 bytes begin.
struct Char {
    char32_t c;
    std::size_t at;
};

// The text as code points; a byte that begins no valid UTF-8 sequence is
// U+FFFD. A final entry 0 marks the end (and holds the text's length).
std::vector<Char> decode(std::string_view text) {
    std::vector<Char> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80                    ? 1
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                        : lead >= 0xE0 && lead < 0xF0  ? 3
                        : lead >= 0xC2 && lead < 0xE0  ? 2
                                                       : 0;
        char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((b & 0xC0) != 0x80) {
                n = 0;
                break;
            }
            c = c << 6 | (b & 0x3F);
        }
        if (n == 0) {
            out.push_back({U'\uFFFD', i});
            ++i;
        } else {
            out.push_back({c, i});
            i += n;
        }
    }
    out.push_back({0, text.size()});
    return out;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x250);
}
bool isSign(char32_t c) { return c == U'-' || c == U'+' || c == U'\u2212'; }
bool isCurrency(char32_t c) { return c == U'$' || c == U'\u20AC' || c == U'\u00A3' || c == U'\u00A5'; }
bool isLineEnd(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009' || isLineEnd(c);
}
bool isSpaceLike(char32_t c) { return c == U'\u00A0' || c == U'\u202F' || c == U'\u2009'; }
bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// Whether c separates thousands as the locale's mark g does: the mark itself,
// and for the spaces and apostrophes their look-alikes. A plain space never
// does, so numbers set apart by spaces stay apart.
bool isGroupMark(char32_t c, char32_t g) {
    if (g == 0) return false;
    if (isSpaceLike(g)) return isSpaceLike(c);
    if (isApostrophe(g)) return isApostrophe(c);
    return c == g;
}

class Reader {
public:
    Reader(std::string_view text, const NumberMarks& marks) : text_(text), marks_(marks), s_(decode(text)) {}

    NumberReading read() {
        NumberReading reading;
        std::vector<bool> taken(s_.size(), false);  // code points that belong to a number
        int row = 0, cellInRow = 0, tabs = 0;
        bool rowHasTab = lineHasTab(0);
        std::size_t floor = 0;  // a number reaches back no further than this
        std::size_t i = 0;
        while (at(i) != 0) {
            const char32_t c = at(i);
            if (isLineEnd(c)) {
                if (c == U'\r' && at(i + 1) == U'\n') ++i;
                ++i;
                ++row;
                cellInRow = tabs = 0;
                rowHasTab = lineHasTab(i);
                floor = i;
                continue;
            }
            if (!startsMantissa(i)) {
                if (c == U'\t') ++tabs;
                ++i;
                continue;
            }
            PastedNumber n;
            std::size_t start = i;
            const std::size_t end = number(i, floor, start, n);
            n.row = row;
            n.cell = rowHasTab ? tabs : cellInRow++;
            reading.numbers.push_back(std::move(n));
            for (std::size_t k = start; k < end; ++k) taken[k] = true;
            floor = i = end;
        }
        reading.onlyNumbers = !reading.numbers.empty();
        for (std::size_t k = 0; at(k) != 0; ++k)
            if (!taken[k] && !isBlank(at(k))) reading.onlyNumbers = false;
        return reading;
    }

private:
    char32_t at(std::size_t i) const { return i < s_.size() ? s_[i].c : 0; }

    bool lineHasTab(std::size_t i) const {
        for (; at(i) != 0 && !isLineEnd(at(i)); ++i)
            if (at(i) == U'\t') return true;
        return false;
    }

    bool isDecimalMark(std::size_t i) const { return at(i) == marks_.decimal; }

    // A mantissa starts with a digit, or with a decimal mark between a
    // digit and something else ("1,2,3" holds no number ",3").
    bool startsMantissa(std::size_t i) const {
        if (isDigit(at(i))) return true;
        return (isDecimalMark(i) || at(i) == U'.') && isDigit(at(i + 1)) && !(i > 0 && isDigit(at(i - 1)));
    }

    // The digits c[i..] as long as they last; returns the index after them.
    std::size_t digitsAt(std::size_t i, std::string& into) const {
        for (; isDigit(at(i)); ++i) into += static_cast<char>(at(i));
        return i;
    }
    std::size_t digitRun(std::size_t i) const {
        std::size_t n = 0;
        while (isDigit(at(i + n))) ++n;
        return n;
    }

    // Reads the number whose mantissa starts at i, with its sign, currency
    // and parentheses from floor on: start becomes where it begins; returns
    // the index after it.
    std::size_t number(std::size_t i, std::size_t floor, std::size_t& start, PastedNumber& n) {
        std::string digits;
        long long exponent = -1;  // the power of ten of the first digit kept in digits
        std::size_t j = i;
        // Integer part, with thousands separators in groups of three.
        bool grouped = false;
        if (isDigit(at(j))) {
            const std::size_t first = digitRun(j);
            j = digitsAt(j, digits);
            if (first <= 3) {
                while (isGroupMark(at(j), marks_.group) && digitRun(j + 1) == 3) {
                    grouped = true;
                    j = digitsAt(j + 1, digits);
                }
            }
        }
        exponent += static_cast<long long>(digits.size());
        // Fraction: the locale's mark, or a point that is not a thousands
        // separator here.
        const bool pointFree = !(grouped && isGroupMark(U'.', marks_.group));
        if ((isDecimalMark(j) || (at(j) == U'.' && pointFree)) && isDigit(at(j + 1))) j = digitsAt(j + 1, digits);
        // Exponent: e or E between the mantissa's digits and its own.
        if ((at(j) == U'e' || at(j) == U'E') && (isDigit(at(j + 1)) || (isSign(at(j + 1)) && isDigit(at(j + 2))))) {
            ++j;
            const bool minus = at(j) == U'-' || at(j) == U'\u2212';
            if (isSign(at(j))) ++j;
            long long e = 0;
            for (; isDigit(at(j)); ++j)
                if (e < 1000000) e = e * 10 + (at(j) - U'0');
            exponent += minus ? -e : e;
        }
        // In front: currency, a sign (not a hyphen after a word or a
        // number), an opening parenthesis.
        start = i;
        if (start > floor && isCurrency(at(start - 1))) --start;
        if (start > floor && isSign(at(start - 1)) &&
            !(start >= 2 && (isLetter(at(start - 2)) || isDigit(at(start - 2))))) {
            --start;
            n.negative = at(start) != U'+';
        }
        if (start > floor && isCurrency(at(start - 1)) && !isCurrency(at(start))) --start;
        // Behind: a percent sign or currency, a closing parenthesis that
        // matches an opening one in front (an accountant's minus).
        std::size_t end = j;
        if (at(end) == U'%' || isCurrency(at(end))) ++end;
        if (start > floor && at(start - 1) == U'(' && at(end) == U')') {
            --start;
            ++end;
            n.negative = true;
        }
        n.text = std::string(text_.substr(s_[start].at, s_[end].at - s_[start].at));
        round(digits, exponent, n);
        return end;
    }

    // Twelve significant digits, half away from zero.
    static void round(std::string digits, long long exponent, PastedNumber& n) {
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        exponent -= static_cast<long long>(lead);
        if (digits.empty()) {
            n.negative = false;
            return;
        }
        if (digits.size() > CALCULATOR_DIGITS) {
            const bool up = digits[CALCULATOR_DIGITS] >= '5';
            digits.resize(CALCULATOR_DIGITS);
            if (up) {
                std::size_t k = CALCULATOR_DIGITS;
                while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
                if (k == 0) {
                    digits.insert(digits.begin(), '1');
                    digits.pop_back();
                    ++exponent;
                } else {
                    ++digits[k - 1];
                }
            }
        }
        while (digits.back() == '0') digits.pop_back();
        n.digits = std::move(digits);
        constexpr long long far = 1000000;
        n.exponent = static_cast<int>(exponent > far ? far : exponent < -far ? -far : exponent);
    }

    std::string_view text_;
    NumberMarks marks_;
    std::vector<Char> s_;
};

}  // namespace

NumberReading readNumbers(std::string_view text, const NumberMarks& marks) { return Reader(text, marks).read(); }

std::string calculatorText(const PastedNumber& number) {
    if (number.isZero()) return "0";
    const std::string& d = number.digits;
    const int count = static_cast<int>(d.size());
    const int e = number.exponent;
    std::string text = number.negative ? "-" : "";
    // The plain form while its digits, leading zeros included, fit the
    // calculator's twelve.
    if (e >= 0 && e < static_cast<int>(CALCULATOR_DIGITS) && count <= static_cast<int>(CALCULATOR_DIGITS)) {
        const std::size_t whole = static_cast<std::size_t>(e) + 1;
        text += d.substr(0, whole);
        if (whole > d.size()) text.append(whole - d.size(), '0');
        if (whole < d.size()) text += "." + d.substr(whole);
    } else if (e < 0 && count - e <= static_cast<int>(CALCULATOR_DIGITS)) {
        text += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else {
        text += d.substr(0, 1);
        if (d.size() > 1) text += "." + d.substr(1);
        text += "E" + std::to_string(e);
    }
    return text;
}

std::vector<int> numberKeys(const PastedNumber& number) {
    if (!number.fits()) return {};
    KeyCode keys[KEY_SCRIPT_MAX_CODES];
    const int n = key_script_token(calculatorText(number).c_str(), keys, KEY_SCRIPT_MAX_CODES);
    if (n <= 0) return {};
    return std::vector<int>(keys, keys + n);
}
