#pragma once
// The statistics data modes (stat_mode): how an item's second value is read.
#include <cstdint>

constexpr std::uint8_t STAT_MODE_TWO_VARS = 0;  // "2 Vars": the second value is Y
constexpr std::uint8_t STAT_MODE_ONE_VAR = 1;  // "1 Var": the second value is not used
constexpr std::uint8_t STAT_MODE_ONE_FREQ = 2;  // "1 Freq": the second value is X's frequency
constexpr std::uint8_t STAT_MODE_ONE_WEIGHT = 3;  // "1 Weight": X's weight; no key selects it
