/*
 * Converts between the tool's text and the values the operations work on. The parse functions take
 * one whole argument, and on bad text print a reason and return false, which handlers pass on so
 * that the request ends in "error". parse_int is the base of the status and 32-bit parsers and
 * also reads the code in "nan:C". In the other direction real_text builds the printed form of a
 * number, and put_real adds the status behind it. Output is appended to the caller's string, so a
 * handler can build a line in several steps.
 */
#include <cstdio>
#include <cstring>

#include "bcd_tool.h"

bool tool_error(const char* what, const char* arg) {
    std::fprintf(stderr, "zentra-bcd: %s: '%s'\n", what, arg);
    return false;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an optionally signed exponent; saturates far beyond any usable
// value so that no amount of digits can overflow.
bool read_exponent(const char*& p, std::int64_t& e) {
    bool negative = false;
    // The sign is consumed whichever it is; the comparison only records whether it was a minus.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!is_digit(*p)) return false;
    e = 0;
    // Digits stop counting once e reaches 100000000, so it stays below 1000000000, but they are
    // still consumed. That leaves p on the first character after the exponent, where parse_number
    // looks for the "d" tag or the end.
    for (; is_digit(*p); ++p)
        if (e < 100000000) e = e * 10 + (*p - '0');
    if (negative) e = -e;
    return true;
}

}  // namespace

bool parse_number(const char* text, BcdReal& x) {
    // The comma operator assigns x and then returns true. The words are compared before number
    // parsing, which would refuse them for having no digits.
    if (std::strcmp(text, "inf") == 0) return x = BCD_PLUS_INF, true;
    if (std::strcmp(text, "-inf") == 0) return x = BCD_MINUS_INF, true;
    if (std::strcmp(text, "nan") == 0) return x = BCD_INVALID, true;
    if (std::strncmp(text, "nan:", 4) == 0) {
        std::int64_t code;
        if (!parse_int(text + 4, 0, 255, code)) return false;
        x = BCD_INVALID;
        // An invalid value carries its code in the exponent field, where real_text finds it again.
        x.exponent = static_cast<std::int32_t>(code);
        return true;
    }
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    // Significant digits from the first nonzero one; lead is the position of
    // that digit among all the digits, int_digits the count before the mark.
    char digits[16];
    int kept = 0;
    std::int64_t total = 0, int_digits = -1, lead = -1;
    for (;; ++p) {
        // A second "." does not match here because int_digits is already set; it ends the loop and
        // is refused below as trailing text.
        if (*p == '.' && int_digits < 0) {
            int_digits = total;
            continue;
        }
        if (!is_digit(*p)) break;
        if (*p != '0') {
            if (lead < 0) lead = total;
        }
        if (lead >= 0) {
            // From the 16th significant position on, zeros are accepted and not stored, since they
            // change only the exponent: "1000000000000000" passes and "1000000000000001" does not.
            if (total - lead >= 15) {
                if (*p != '0') return tool_error("more than 15 significant digits", text);
            } else {
                digits[kept++] = *p;
            }
        }
        ++total;
    }
    // Catches text without digits, such as "", "-" and ".".
    if (total == 0) return tool_error("not a number", text);
    if (int_digits < 0) int_digits = total;
    std::int64_t exp10 = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (!read_exponent(p, exp10)) return tool_error("malformed exponent", text);
    }
    const bool date = *p == 'd';
    if (date) ++p;
    if (*p != '\0') return tool_error("not a number", text);
    // Zero is settled before the exponent range check, so "0e99999" is accepted as zero.
    if (lead < 0) {  // zero, whatever its sign and exponent
        if (date) return tool_error("a date must be positive", text);
        x = BCD_ZERO;
        return true;
    }
    if (date && negative) return tool_error("a date must be positive", text);
    // The exponent belongs to the form D.DDD. "123.45" has int_digits 3 and lead 0, giving 2;
    // "0.00123" has int_digits 1 and lead 3, giving -3.
    const std::int64_t exponent = int_digits - 1 - lead + exp10;
    if (exponent < -BCD_EXP_WORK_MAX || exponent > BCD_EXP_WORK_MAX)
        return tool_error("exponent outside -49999..49999", text);
    std::uint64_t m = 0;
    // One digit per 4 bits, the first in bits 56 to 59; unused places stay zero. "1.5" becomes
    // 0x150000000000000.
    for (int k = 0; k < kept; ++k) m |= static_cast<std::uint64_t>(digits[k] - '0') << (4 * (14 - k));
    x.kind = date ? KIND_DATE : negative ? KIND_NEGATIVE : KIND_POSITIVE;
    x.exponent = static_cast<std::int32_t>(exponent);
    bcd_set_mantissa(x, m);
    return true;
}

bool parse_int(const char* text, std::int64_t lo, std::int64_t hi, std::int64_t& v) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (!is_digit(*p)) return tool_error("not an integer", text);
    std::int64_t mag = 0;
    for (; is_digit(*p); ++p) {
        mag = mag * 10 + (*p - '0');
        // Checked after each digit, so mag cannot overflow however long the text is. The bounds a
        // caller passes must lie within 2^40 for its whole range to be reachable.
        if (mag > (std::int64_t{1} << 40)) return tool_error("integer out of range", text);
    }
    if (*p != '\0') return tool_error("not an integer", text);
    // v is written before the range check, so its value counts only when the function returns
    // true.
    v = negative ? -mag : mag;
    if (v < lo || v > hi) return tool_error("integer out of range", text);
    return true;
}

bool parse_int32(const char* text, std::int32_t& v) {
    std::int64_t wide;
    // Parsing in 64 bits lets -2147483648 through, whose magnitude does not fit in 32 bits.
    if (!parse_int(text, INT32_MIN, INT32_MAX, wide)) return false;
    v = static_cast<std::int32_t>(wide);
    return true;
}

bool parse_status(const char* text, int& status) {
    std::int64_t wide;
    if (!parse_int(text, 0, 255, wide)) return false;
    status = static_cast<int>(wide);
    return true;
}

bool parse_choice(const char* text, const char* yes, const char* no, bool& which) {
    // The value after the comma is the function's success, not the choice: a match of the second
    // word sets which to false and still returns true. Without a match which is left alone.
    if (std::strcmp(text, yes) == 0) return which = true, true;
    if (std::strcmp(text, no) == 0) return which = false, true;
    std::fprintf(stderr, "zentra-bcd: expected '%s' or '%s': '%s'\n", yes, no, text);
    return false;
}

bool parse_angle_degrees(const char* text, bool& degrees) { return parse_choice(text, "deg", "rad", degrees); }
bool parse_day_first(const char* text, bool& day_first) { return parse_choice(text, "dmy", "mdy", day_first); }

std::string real_text(const BcdReal& x) {
    char buf[48];
    switch (x.kind) {
        case KIND_PLUS_INF: return "inf";
        case KIND_MINUS_INF: return "-inf";
        case KIND_INVALID:
            // Code 0 prints as plain "nan", so "nan:0" does not come back in the form it was
            // typed.
            if (x.exponent == 0) return "nan";
            std::snprintf(buf, sizeof buf, "nan:%d", static_cast<int>(x.exponent));
            return buf;
        case KIND_POSITIVE:
        case KIND_NEGATIVE:
        case KIND_DATE: break;
        default:  // only an unpacked word with an unused kind nibble gets here
            std::snprintf(buf, sizeof buf, "kind:%d", static_cast<int>(x.kind));
            return buf;
    }
    const std::uint64_t m = bcd_mantissa(x);
    std::string s;
    if (x.kind == KIND_NEGATIVE) s += '-';
    // Takes the digits from bits 56 to 59 downwards and puts the mark after the first, so 1.5
    // prints as "1.50000000000000E0".
    for (int k = 14; k >= 0; --k) {
        s += static_cast<char>('0' + ((m >> (4 * k)) & 0xF));
        if (k == 14) s += '.';
    }
    std::snprintf(buf, sizeof buf, "E%d", static_cast<int>(x.exponent));
    s += buf;
    if (x.kind == KIND_DATE) s += 'd';
    return s;
}

void put_real(std::string& out, const BcdReal& r, int status) {
    out += real_text(r);
    out += ' ';
    out += std::to_string(status);
}

void put_bool(std::string& out, bool b) { out += b ? "true" : "false"; }
void put_int(std::string& out, std::int64_t v) { out += std::to_string(v); }
