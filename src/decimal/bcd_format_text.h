#pragma once
// Pieces of bcd_format shared by its number and date writers.
#include <cstdint>

#include "decimal/bcd_real.h"

namespace bcd_format_detail {

// Byte k (0 = lowest) of a packed parameter word.
constexpr unsigned byte_of(std::uint32_t word, int k) { return (word >> (8 * k)) & 0xFFu; }

// Writes a KIND_DATE value with an exponent of 0 or 1 as its date text
// (and weekday when asked); returns the terminating NUL.
char* write_date(const BcdReal& x, char* out, std::uint32_t chars, unsigned flags);

// Writes v in decimal without leading zeros; returns the end.
char* write_unsigned(char* out, unsigned v);

}  // namespace bcd_format_detail
