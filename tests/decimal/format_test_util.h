#pragma once
// Building BcdReal values from text for the formatting tests, independently
// of the library's own conversions.
#include <cstdint>
#include <string>

#include "decimal/bcd_real.h"

// "[-]digits[.digits][E[-]exp]" with at most 15 significant digits; a
// trailing 'd' tags the value KIND_DATE.
inline BcdReal real_of(const std::string& text) {
    std::size_t p = 0;
    const bool negative = text[p] == '-';
    if (negative) ++p;
    std::string digits;
    int int_digits = -1;
    for (; p < text.size() && (text[p] == '.' || (text[p] >= '0' && text[p] <= '9')); ++p) {
        if (text[p] == '.') int_digits = static_cast<int>(digits.size());
        else digits += text[p];
    }
    if (int_digits < 0) int_digits = static_cast<int>(digits.size());
    int exp10 = 0;
    if (p < text.size() && text[p] == 'E') exp10 = std::stoi(text.substr(++p));
    const bool date = text.back() == 'd';
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return BCD_ZERO;
    std::uint64_t m = 0;
    for (std::size_t k = lead; k < digits.size() && k - lead < 15; ++k)
        m |= static_cast<std::uint64_t>(digits[k] - '0') << (4 * (14 - (k - lead)));
    BcdReal x{date ? KIND_DATE : negative ? KIND_NEGATIVE : KIND_POSITIVE,
              int_digits - 1 - static_cast<int>(lead) + exp10, 0, 0};
    bcd_set_mantissa(x, m);
    return x;
}

// The display's characters: mark, group separator (0 for none), 'E', ' '.
inline std::uint32_t display_chars(char mark, char group) {
    return static_cast<std::uint8_t>(mark) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(group)) << 8 |
           std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
}

inline std::uint32_t display_limits(int decimals) { return 12u | 15u << 8 | static_cast<std::uint32_t>(decimals) << 16; }
