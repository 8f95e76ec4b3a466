/*
 * Finds the coupon period that contains settlement by stepping back from maturity one coupon at a
 * time until a date falls on or before settlement. The steps taken give the whole periods left,
 * and the two dates around settlement give the period length and the accrued days. These are
 * counted either on a 360-day year or on the actual calendar. The price, duration and yield code
 * reads its timing from this result.
 */
#include "bond_schedule.h"
#include "decimal/calendar.h"
#include "flows_math.h"

namespace {

struct Ymd {
    unsigned year, month, day;
};

unsigned month_length(unsigned year, unsigned month) {
    return month == 2 && date_is_leap(year) ? 29u : DAYS_IN_MONTH[month];
}

bool on_or_before(const Ymd& a, const Ymd& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day <= b.day;
}

// Day number that also holds before the calendar's first day: the Gregorian
// calendar repeats every 400 years, so differences are kept.
std::int32_t shifted_day_number(const Ymd& d) {
    return date_day_number(d.day, d.month, d.year + 400, date_is_leap(d.year));
}

// The coupon date one period before (year, month), with the maturity's day.
Ymd previous_coupon(const Ymd& date, bool semi_annual, unsigned maturity_day, bool end_of_month) {
    // The day is rebuilt from maturity_day, not from date.day, so a clamped February does not
    // shorten earlier coupons: a maturity on 30 August gives 28 February, then 30 August again.
    // Clamping only February is enough, because a maturity on the 31st is a month end and takes
    // the other branch.
    Ymd r = date;
    if (!semi_annual) {
        r.year -= 1;
    } else if (date.month < 7) {
        r.month = date.month + 6;
        r.year -= 1;
    } else {
        r.month = date.month - 6;
    }
    const unsigned length = month_length(r.year, r.month);
    if (end_of_month) r.day = length;
    else r.day = r.month == 2 && maturity_day > length ? length : maturity_day;
    return r;
}

}  // namespace

ErrorCode bondPeriod(const BcdReal& settlement, const BcdReal& maturity, bool semi_annual, bool day_first, bool cal_360,
                     BondPeriod& out) {
    Ymd s{}, m{};
    bool leap;
    if (!date_parse(settlement, s.day, s.month, s.year, leap, day_first) ||
        !date_parse(maturity, m.day, m.month, m.year, leap, day_first) || !on_or_before(s, m))
        return ERR_INVALID_INPUT;
    const bool end_of_month = m.day == month_length(m.year, m.month);
    Ymd next = m, previous = m;
    std::int32_t steps = 0;
    // On leaving, previous <= s holds, and next is after s unless settlement is the maturity date
    // itself. In that case one step is taken and next stays at maturity.
    for (;;) {
        previous = previous_coupon(next, semi_annual, m.day, end_of_month);
        ++steps;
        if (on_or_before(previous, s)) break;
        next = previous;
    }
    std::int32_t period_days, accrued_days;
    if (cal_360) {
        period_days = semi_annual ? 180 : 360;
        const PackedDate from = date_pack(previous.day, previous.month, previous.year, false);
        const PackedDate to = date_pack(s.day, s.month, s.year, false);
        accrued_days = date_days_between(from, to, true);
        // a February coupon date counts as the month's 30th
        if (accrued_days > 1 && previous.month == 2) {
            if (previous.day == 29) accrued_days -= 1;
            else if (previous.day == 28) accrued_days -= 2;
        }
    } else {
        period_days = shifted_day_number(next) - shifted_day_number(previous);
        accrued_days = shifted_day_number(s) - shifted_day_number(previous);
    }
    // The first step only opens the period containing settlement, hence the - 1. Semi-annual
    // maturity 1 June 2025 and settlement 15 March 2024 take three steps back to 1 December 2023,
    // leaving two whole periods after 1 June 2024.
    out.whole_periods = steps - 1;
    out.period_days = period_days;
    out.accrued_days = accrued_days;
    // The days to the next coupon are what the accrued days leave of the period: 45 of 180 gives
    // 135 / 180 = 0.75.
    out.dsc_e = flows::div(flows::from_int(period_days - accrued_days), flows::from_int(period_days));
    return ERR_NONE;
}
