#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"

namespace {

int year_length(unsigned year) { return date_is_leap(year) ? 366 : 365; }

}  // namespace

void date_from_day_number(std::int32_t n, BcdReal& out, bool day_first) {
    if (n < DATE_FIRST_DAY || n > DATE_LAST_DAY) {
        out.kind = KIND_INVALID;
        return;
    }
    // Peel off whole spans from 1 January 1582: the two common years before
    // 1584, the four-year blocks up to 1600, then 400-year cycles,
    // centuries, four-year blocks and single years.
    unsigned year = 1582;
    std::int32_t r = n;
    for (int k = 0; k < 2 && r >= 365; ++k) {
        r -= 365;
        ++year;
    }
    for (int k = 0; k < 4 && r >= 1461; ++k) {
        r -= 1461;
        year += 4;
    }
    if (r >= 146097) {
        year += 400 * static_cast<unsigned>(r / 146097);
        r %= 146097;
    }
    if (r >= 36525) {  // the first century of a cycle starts with a leap year
        r -= 36525;
        year += 100;
        for (int k = 0; k < 2 && r >= 36524; ++k) {
            r -= 36524;
            year += 100;
        }
    }
    // Four-year blocks: only a century year that is not a leap year starts
    // a short one, and the rest of its century holds full blocks.
    if (!date_is_leap(year) && r >= 1460) {
        r -= 1460;
        year += 4;
    }
    year += 4 * static_cast<unsigned>(r / 1461);
    r %= 1461;
    while (r >= year_length(year)) {
        r -= year_length(year);
        ++year;
    }
    const bool leap = date_is_leap(year);
    // Months are at most 31 days long, so month r / 32 + 1 never lies past
    // the one sought; a step or two forward reaches it.
    unsigned month = static_cast<unsigned>(r / 32) + 1;
    auto month_start = [leap](unsigned m) {
        return static_cast<std::int32_t>(DAYS_BEFORE_MONTH[m]) + (leap && m >= 3 ? 1 : 0);
    };
    while (month < 12 && month_start(month + 1) <= r) ++month;
    const std::int32_t start = month_start(month);
    const unsigned day = static_cast<unsigned>(r - start + 1);
    const unsigned f1 = day_first ? day : month;
    const unsigned f2 = day_first ? month : day;
    out.kind = KIND_DATE;
    out.exponent = 0;
    out.hi = bcd_bin_to_bcd8(f1 * 1000000u + f2 * 10000u + year);
    out.lo = 0;
    // A two-digit first field lands in D15; normalizing moves it to exponent 1.
    bcd_normalize(ERR_NONE, out);
}

ErrorCode date_add_days(const BcdReal& x, std::int32_t days, BcdReal& out, bool day_first) {
    std::int32_t n;
    if (date_to_day_number(x, n, day_first) != ERR_NONE) return ERR_INVALID_INPUT;
    // Callers keep |days| far below the int32 range; widen so that even an
    // extreme count lands outside the calendar instead of wrapping into it.
    const std::int64_t target = static_cast<std::int64_t>(n) + days;
    date_from_day_number(target < DATE_FIRST_DAY || target > DATE_LAST_DAY ? -1 : static_cast<std::int32_t>(target),
                         out, day_first);
    return ERR_NONE;
}
