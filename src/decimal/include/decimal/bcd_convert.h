#pragma once
// Conversions between BcdReal, integers, BCD digit words and display text.
#include <cstdint>

#include "decimal/bcd_real.h"

void bcd_from_int(std::int32_t n, BcdReal& r);
std::int32_t bcd_to_int(const BcdReal& x);
std::uint32_t bcd_bin_to_bcd8(std::uint32_t n);
std::uint32_t bcd_bcd8_to_bin(std::uint32_t w);

// bcd_format modes (flags bits 1-0) and flag bits
constexpr unsigned BCD_FMT_ALL = 0;  // as many digits as needed
constexpr unsigned BCD_FMT_FIXED = 1;  // fixed decimals from limits byte 2
constexpr unsigned BCD_FMT_SCIENTIFIC = 2;
constexpr unsigned BCD_FMT_DAY_FIRST = 0x4;  // weekday of a date in day-month-year order
constexpr unsigned BCD_FMT_WEEKDAY = 0x200;  // append the weekday to a date

// chars: byte 0 decimal mark, 1 group separator (0 none), 2 exponent mark,
// 3 date separator. limits: byte 0 mantissa positions, 1 mantissa plus
// exponent positions, 2 fixed decimals. Writes at most 20 bytes with the
// callers' limits (12/15); returns the terminating NUL, or nullptr when the
// value cannot be shown.
char* bcd_format(const BcdReal& x, char* out, std::uint32_t chars, std::uint32_t limits, unsigned flags);
