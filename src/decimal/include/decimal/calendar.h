#pragma once
// Gregorian calendar on BcdReal dates. A date is a positive number whose
// digits spell mm.ddyyyy (month first) or dd.mmyyyy (day_first). Day numbers
// count days since 1 January 1582 (proleptic); valid dates run from
// 15 October 1582 (287) to 31 December 9999 (3074610).
#include <cstdint>

#include "decimal/bcd_real.h"

constexpr std::int32_t DATE_FIRST_DAY = 287;
constexpr std::int32_t DATE_LAST_DAY = 3074610;

// Indexed by month 1..12 (index 0 unused); common-year values.
constexpr std::uint8_t DAYS_IN_MONTH[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::uint16_t DAYS_BEFORE_MONTH[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Key of a parsed date: day in bits 0-6, month in bits 7-14, year in bits
// 15-30, bit 31 set for a leap year. With bit 31 cleared, numeric order is
// chronological order.
using PackedDate = std::uint32_t;
constexpr PackedDate DATE_LEAP_BIT = 0x80000000u;

constexpr PackedDate date_pack(unsigned day, unsigned month, unsigned year, bool leap) {
    return day + 128u * month + 32768u * year + (leap ? DATE_LEAP_BIT : 0u);
}

bool date_is_leap(unsigned year);

// True when x is a valid date. day, month and year are written as soon as
// the digits have the shape of a date, even when the date then fails.
bool date_parse(const BcdReal& x, unsigned& day, unsigned& month, unsigned& year, bool& leap, bool day_first);
bool date_is_valid(const BcdReal& x, bool day_first);

// Day number of unvalidated fields (year >= 1582, month 1..12), or -1 when
// it falls before 15 October 1582.
std::int32_t date_day_number(unsigned day, unsigned month, unsigned year, bool leap);

// ERR_INVALID_INPUT, with n untouched, when x is not a valid date.
ErrorCode date_to_day_number(const BcdReal& x, std::int32_t& n, bool day_first);

// The KIND_DATE value of day number n; outside 287..3074610 only out's kind
// changes, to KIND_INVALID.
void date_from_day_number(std::int32_t n, BcdReal& out, bool day_first);

// 1 (Monday) .. 7 (Sunday), or -1 when x is not a valid date.
int date_day_of_week(const BcdReal& x, bool day_first);

// ERR_INVALID_INPUT (out untouched) when x is not a date; otherwise ERR_NONE,
// with out KIND_INVALID when the sum leaves the calendar's range.
ErrorCode date_add_days(const BcdReal& x, std::int32_t days, BcdReal& out, bool day_first);

// Days from a to b (negative when b is earlier), actual or 30/360 count;
// -1 in the actual count when a key lies before the calendar's start.
std::int32_t date_days_between(PackedDate a, PackedDate b, bool is_360);
// ERR_INVALID_INPUT (out untouched) unless both x and y are valid dates.
ErrorCode date_days_between(const BcdReal& x, const BcdReal& y, BcdReal& out, bool day_first, bool is_360);
