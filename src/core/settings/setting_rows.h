#pragma once
// Rows of the Mode menu that applications show as well (the date and bond
// menus have the day-count row): a label naming the setting's value and an
// input that changes it.
#include "menus/menu.h"

const char* day_count_label(const CalcState& state, int row);  // "Actual" or "Cal.360"
bool day_count_input(CalcState& state, int row);  // toggles FLAG_CAL_360
const char* coupon_label(const CalcState& state, int row);  // "Annual" or "Semi-Annual"
bool coupon_input(CalcState& state, int row);  // toggles FLAG_ANNUAL
