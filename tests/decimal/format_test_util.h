#pragma once
// The display's text parameters for bcd_format, and BcdReal literals.
#include <cstdint>

#include "bcd_test_util.h"

// The display's characters: mark, group separator (0 for none), 'E', ' '.
inline std::uint32_t display_chars(char mark, char group) {
    return static_cast<std::uint8_t>(mark) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(group)) << 8 |
           std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
}

inline std::uint32_t display_limits(int decimals) {
    return 12u | 15u << 8 | static_cast<std::uint32_t>(decimals) << 16;
}
