#pragma once
// The settings as one number (RCL Mode and STO Mode).
#include "decimal/bcd_real.h"

struct CalcState;

// A 12-digit integer, from its most significant digit: TVM Canada, annual
// coupons, 30/360 days, grouping, comma radix, day-first dates (1 off,
// 2 on each), regression model + 1, statistics mode + 1, angle unit + 1,
// operating mode + 1, and two digits of decimals (13 for all digits).
PackedReal settings_to_number(const CalcState& state);
// Reads v's integer part back into the settings, field by field from the
// right; fields with a value they cannot hold leave their setting alone, and
// a number without 1 to 12 integer digits changes nothing.
void number_to_settings(CalcState& state, PackedReal v);
