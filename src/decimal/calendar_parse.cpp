#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"

bool date_is_leap(unsigned year) {
    if (year % 400 == 0) return true;
    if (year % 100 == 0) return false;
    return year % 4 == 0;
}

bool date_parse(const BcdReal& x, unsigned& day, unsigned& month, unsigned& year, bool& leap, bool day_first) {
    if (x.exponent != 0 && x.exponent != 1) return false;
    if ((x.lo & 0x0FFFFFFFu) != 0) return false;  // D6..D0 must be 0
    if (x.kind != KIND_POSITIVE && x.kind != KIND_DATE) return false;
    // The eight digits F1 F1 F2 F2 Y Y Y Y, F1 padded with a 0 when it has
    // one digit; then D7 is not part of the date.
    const std::uint32_t w = x.exponent == 1 ? ((x.hi & 0x0FFFFFFFu) << 4) | (x.lo >> 28) : x.hi & 0x0FFFFFFFu;
    const unsigned f1 = bcd_bcd8_to_bin(w >> 24);
    const unsigned f2 = bcd_bcd8_to_bin((w >> 16) & 0xFF);
    year = bcd_bcd8_to_bin(w & 0xFFFF);
    day = day_first ? f1 : f2;
    month = day_first ? f2 : f1;
    if (year < 1582) return false;
    if (year == 1582 && (month < 10 || (month == 10 && day < 15))) return false;
    if (month < 1 || month > 12) return false;
    leap = date_is_leap(year);
    const unsigned length = month == 2 && leap ? 29u : DAYS_IN_MONTH[month];
    return day >= 1 && day <= length;
}

bool date_is_valid(const BcdReal& x, bool day_first) {
    unsigned day, month, year;
    bool leap;
    return date_parse(x, day, month, year, leap, day_first);
}

std::int32_t date_day_number(unsigned day, unsigned month, unsigned year, bool leap) {
    // Outside the documented domain the formula means nothing (and a month
    // past the table would read beyond it).
    if (year < 1582 || month < 1 || month > 12) return -1;
    const std::int64_t y = year;
    const std::int64_t c = leap && month <= 2 ? 1 : 0;
    const std::int64_t n = DAYS_BEFORE_MONTH[month] + 365 * (y - 1582) + (y - 1580) / 4 - (y - 1500) / 100 +
                           (y - 1200) / 400 - c + static_cast<std::int64_t>(day) - 1;
    return n >= DATE_FIRST_DAY ? static_cast<std::int32_t>(n) : -1;
}

ErrorCode date_to_day_number(const BcdReal& x, std::int32_t& n, bool day_first) {
    unsigned day, month, year;
    bool leap;
    if (!date_parse(x, day, month, year, leap, day_first)) return ERR_INVALID_INPUT;
    n = date_day_number(day, month, year, leap);
    return ERR_NONE;
}

int date_day_of_week(const BcdReal& x, bool day_first) {
    std::int32_t n;
    if (date_to_day_number(x, n, day_first) != ERR_NONE) return -1;
    return (n - 3) % 7 + 1;  // day 287 (15 October 1582) was a Friday
}
