// The Gregorian calendar on BcdReal dates, checked against std::chrono's
// civil calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "decimal/calendar.h"
#include "format_test_util.h"

namespace {

using namespace std::chrono;

// Day number 0 is 1 January 1582, reached by carrying the Gregorian rules back before their start,
// as sys_days does. The first real date, 15 October 1582, is therefore number 287, and 0 to 286
// stand for no valid date.
constexpr sys_days kDayZero = sys_days{year{1582} / January / 1};

// There is no range check here. The callers below keep n between DATE_FIRST_DAY and DATE_LAST_DAY.
year_month_day civil_of(std::int32_t n) { return year_month_day{kDayZero + days{n}}; }

// The date as the calculator writes it, built from civil fields.
BcdReal date_value(const year_month_day& ymd, bool day_first) {
    const unsigned d = static_cast<unsigned>(ymd.day()), m = static_cast<unsigned>(ymd.month());
    const unsigned f1 = day_first ? d : m, f2 = day_first ? m : d;
    // The second field needs its leading zero because the year follows it with no separator. Month
    // first, 5 January 2008 is "1.052008"; without the zero, "1.52008" would put the 5 and the 2
    // together as the day. The first field ends at the point and needs no padding.
    const std::string text = std::to_string(f1) + "." + (f2 < 10 ? "0" : "") + std::to_string(f2) +
                             std::to_string(static_cast<int>(ymd.year()));
    return num(text.c_str());
}

TEST(Calendar, LeapYears) {
    // 1600, 2000 and 2400 divide by 400, so they stay leap although they are century years. In the
    // next list 1700, 1800, 1900 and 2100 divide by 100 but not by 400.
    for (unsigned y : {1600u, 2000u, 2004u, 2400u, 1584u}) EXPECT_TRUE(date_is_leap(y)) << y;
    for (unsigned y : {1700u, 1800u, 1900u, 2100u, 2001u, 1582u}) EXPECT_FALSE(date_is_leap(y)) << y;
}

TEST(Calendar, ValidAndInvalidDates) {
    struct Case {
        const char* x;
        bool day_first;
        bool valid;
    };
    // The same digits can be valid in one field order and not in the other: "13.012008" is 13
    // January with the day first, but month 13 otherwise. A single digit after the year is
    // accepted behind a one-digit first field ("1.0120125") and refused behind a two-digit one
    // ("12.3120085").
    const Case cases[] = {
        {"10.151582", false, true},  {"10.141582", false, false},  // the calendar's first day
        {"9.301582", false, false},  {"1.011582", false, false},   {"12.311581", false, false},
        {"2.292000", false, true},   {"2.291900", false, false},   {"2.292100", false, false},
        {"2.302008", false, false},  {"30.022008", true, false},   {"29.022008", true, true},
        {"2.292008", false, true},   {"2.292009", false, false},   {"13.012008", false, false},
        {"13.012008", true, true},  // month first / day first
        {"1.0120125", false, true},  {"12.3120085", false, false},  // digit after the year
        {"1.012008", false, true},   {"2008", false, false},       {"0", false, false},
        {"-1.012008", false, false}, {"1.002008", false, false},   {"0.012008", false, false},
        {"4.312008", false, false},  {"4.302008", false, true},    {"12.319999", false, true},
        {"1.012008d", false, true},  {"31.129999", true, true},    {"1.322008", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(date_is_valid(num(c.x), c.day_first), c.valid) << c.x << " " << c.day_first;
    for (const BcdReal& x : {BCD_PLUS_INF, BCD_MINUS_INF, BCD_INVALID}) EXPECT_FALSE(date_is_valid(x, false));

    // The fields are written once the digits have a date's shape, even when
    // the date then fails.
    unsigned d = 0, m = 0, y = 0;
    bool leap = true;
    EXPECT_FALSE(date_parse(num("2.302008"), d, m, y, leap, false));
    EXPECT_EQ(d, 30u);
    EXPECT_EQ(m, 2u);
    EXPECT_EQ(y, 2008u);
    EXPECT_TRUE(date_parse(num("29.022000"), d, m, y, leap, true));
    EXPECT_EQ(d, 29u);
    EXPECT_EQ(m, 2u);
    EXPECT_EQ(y, 2000u);
    EXPECT_TRUE(leap);
}

// A refusal must leave the caller's output as it was, so n and out start from marker values that
// are checked after the calls. This is stricter than date_parse, which may write its fields and
// still return false.
TEST(Calendar, RefusedDatesReportInvalidInput) {
    std::int32_t n = 12345;
    for (const char* x : {"2.302008", "2.291900", "10.141582", "12.3120085", "13.012008", "0"}) {
        EXPECT_EQ(date_to_day_number(num(x), n, false), ERR_INVALID_INPUT) << x;
        EXPECT_EQ(n, 12345) << x;
        // The weekday has no error code of its own. -1 can serve as one because real weekdays run
        // from 1 to 7.
        EXPECT_EQ(date_day_of_week(num(x), false), -1) << x;
        BcdReal out{7, 7, 7, 7};
        EXPECT_EQ(date_add_days(num(x), 1, out, false), ERR_INVALID_INPUT) << x;
        EXPECT_EQ(out.kind, 7) << x;
        // The bad date is tried as first and as second operand, once with the actual count and
        // once with the 360-day count. The kind check after both calls shows that neither wrote to
        // out.
        EXPECT_EQ(date_days_between(num(x), num("1.012008"), out, false, false), ERR_INVALID_INPUT) << x;
        EXPECT_EQ(date_days_between(num("1.012008"), num(x), out, false, true), ERR_INVALID_INPUT) << x;
        EXPECT_EQ(out.kind, 7) << x;
    }
}

TEST(Calendar, DayNumbersOfKnownDates) {
    // The arguments are day, month, year and the leap flag, which the caller supplies. For 1 March
    // 1600 the count is 18 * 365 + 4 leap days + 31 + 29 = 6634, and the 29 depends on that flag
    // being true.
    EXPECT_EQ(date_day_number(15, 10, 1582, false), 287);
    EXPECT_EQ(date_day_number(14, 10, 1582, false), -1);
    EXPECT_EQ(date_day_number(1, 1, 1583, false), 365);
    EXPECT_EQ(date_day_number(1, 3, 1600, true), 6634);
    EXPECT_EQ(date_day_number(1, 1, 2008, true), 155593);
    EXPECT_EQ(date_day_number(31, 12, 9999, false), DATE_LAST_DAY);
    std::int32_t n = 0;
    EXPECT_EQ(date_to_day_number(num("10.151582"), n, false), ERR_NONE);
    EXPECT_EQ(n, 287);
    EXPECT_EQ(date_day_of_week(num("10.151582"), false), 5);
    EXPECT_EQ(date_day_of_week(num("1.012008"), false), 2);
    // The field order matters here: read month first, the same value would be 5 January 2008, a
    // Saturday, and give 6.
    EXPECT_EQ(date_day_of_week(num("1.052008"), true), 4);  // 1 May 2008, a Thursday
}

TEST(Calendar, FromDayNumberBuildsDateValues) {
    BcdReal out;
    date_from_day_number(155593, out, false);
    EXPECT_EQ(out.kind, KIND_DATE);
    EXPECT_EQ(out.exponent, 0);
    // Digits are packed one per nibble, seven of them in hi below a zero top nibble. 1.012008 has
    // exactly seven, so lo stays 0.
    EXPECT_EQ(out.hi, 0x01012008u);
    EXPECT_EQ(out.lo, 0u);
    date_from_day_number(DATE_LAST_DAY, out, true);
    EXPECT_EQ(out.kind, KIND_DATE);
    // A two-digit first field moves the point, so the exponent is 1. The value then has eight
    // digits, and the last 9 of the year spills into the top nibble of lo.
    EXPECT_EQ(out.exponent, 1);
    EXPECT_EQ(out.hi, 0x03112999u);  // 31.129999
    EXPECT_EQ(out.lo, 0x90000000u);
    date_from_day_number(DATE_LAST_DAY, out, false);
    EXPECT_EQ(out.exponent, 1);
    // Same day as above with the month first: 12.319999 instead of 31.129999.
    EXPECT_EQ(out.hi, 0x01231999u);  // 12.319999
    // Out of range only the kind changes.
    for (std::int32_t n : {286, 3074611, -1, INT32_MIN, INT32_MAX}) {
        // The initializer order is kind, exponent, lo, hi. The day numbers tried include 286 and
        // 3074611, the nearest ones outside the valid range at each end.
        BcdReal keep{KIND_POSITIVE, 5, 0x1234, 0x01000000};
        date_from_day_number(n, keep, false);
        EXPECT_EQ(keep.kind, KIND_INVALID) << n;
        EXPECT_EQ(keep.exponent, 5) << n;
        EXPECT_EQ(keep.lo, 0x1234u) << n;
    }
}

TEST(Calendar, AddDays) {
    struct Case {
        const char* x;
        std::int32_t days;
        const char* expected;  // nullptr: an invalid result with ERR_NONE
    };
    // Leaving the calendar is not an error return: the call gives ERR_NONE and marks the result
    // invalid. 1 January 2008 is day 155593, so adding 2920000 gives 3075593, past the last day
    // 3074610. With INT32_MAX the sum does not even fit 32 bits and must still come out invalid.
    const Case cases[] = {
        {"12.301699", 1, "12.311699"},   {"12.311699", 1, "1.011700"},     {"2.282000", 1, "2.292000"},
        {"2.281900", 1, "3.011900"},     {"1.012008", -1, "12.312007"},    {"1.012008", 366, "1.012009"},
        {"12.319999", 1, nullptr},       {"10.151582", -1, nullptr},       {"1.012008", 2920000, nullptr},
        {"1.012008", -2880000, nullptr}, {"1.012008", INT32_MAX, nullptr},
    };
    for (const Case& c : cases) {
        BcdReal out = BCD_ZERO;
        ASSERT_EQ(date_add_days(num(c.x), c.days, out, false), ERR_NONE) << c.x;
        if (c.expected == nullptr) {
            EXPECT_EQ(out.kind, KIND_INVALID) << c.x << " + " << c.days;
            continue;
        }
        const BcdReal e = num(c.expected);
        EXPECT_EQ(out.kind, KIND_DATE) << c.x;
        EXPECT_EQ(out.exponent, e.exponent) << c.x;
        EXPECT_EQ(out.hi, e.hi) << c.x << " + " << c.days;
        EXPECT_EQ(out.lo, e.lo) << c.x << " + " << c.days;
    }
    // The result may be the operand itself.
    BcdReal x = num("12.312008");
    // Passing x as operand and result works only if the operand is fully read before the result is
    // written. The step also crosses a year end, so month, day and year all change.
    ASSERT_EQ(date_add_days(x, 1, x, false), ERR_NONE);
    EXPECT_EQ(x.hi, 0x01012009u);
}

TEST(Calendar, DaysBetweenExamples) {
    struct Case {
        const char* x;
        const char* y;
        bool is_360;
        std::int32_t days;
    };
    // The sign follows the second date minus the first. In the 360-day count a start on the 31st
    // becomes 30, and an end on the 31st becomes 30 only if the start is then 30. So 31 January to
    // 31 March is 2 * 30 + 30 - 30 = 60, while 29 to 31 January stays 2.
    const Case cases[] = {
        {"1.012008", "1.012009", false, 366},
        {"1.012008", "1.012009", true, 360},
        {"1.012009", "1.012008", false, -366},
        {"1.012009", "1.012008", true, -360},
        {"2.282009", "3.012009", false, 1},
        {"1.312008", "3.312008", true, 60},
        {"1.302008", "1.312008", true, 0},
        {"1.292008", "1.312008", true, 2},
        {"1.312008", "3.012008", true, 31},
        {"2.282008", "3.012008", true, 3},  // no end-of-February rule
        {"10.151582", "12.319999", false, DATE_LAST_DAY - DATE_FIRST_DAY},
        {"1.012008", "1.012008", false, 0},
    };
    for (const Case& c : cases) {
        BcdReal out;
        ASSERT_EQ(date_days_between(num(c.x), num(c.y), out, false, c.is_360), ERR_NONE) << c.x;
        const BcdReal e = num(std::to_string(c.days).c_str());
        EXPECT_EQ(out.kind, e.kind) << c.x << " " << c.y;
        EXPECT_EQ(out.exponent, e.exponent) << c.x << " " << c.y;
        EXPECT_EQ(out.hi, e.hi) << c.x << " " << c.y;
        EXPECT_EQ(out.lo, e.lo) << c.x << " " << c.y;
    }
    // Keys before the calendar's start have no actual count.
    EXPECT_EQ(date_days_between(date_pack(1, 1, 1582, false), date_pack(1, 1, 2008, true), false), -1);
    // The second key has month 13. -1 is also the ordinary count when the second date is one day
    // before the first, so a caller of this overload has to know that its keys are real dates.
    EXPECT_EQ(date_days_between(date_pack(1, 1, 2008, true), date_pack(1, 13, 2008, true), false), -1);
}

// Every day number maps to its civil date and back, in both field orders.
TEST(Calendar, EveryDayNumberRoundTrips) {
    for (const bool day_first : {false, true}) {
        for (std::int32_t n = DATE_FIRST_DAY; n <= DATE_LAST_DAY; ++n) {
            BcdReal date;
            date_from_day_number(n, date, day_first);
            const year_month_day civil = civil_of(n);
            // The expected value is built from text and the civil fields, so it shares no
            // day-number arithmetic with the functions under test.
            const BcdReal expected = date_value(civil, day_first);
            ASSERT_EQ(date.kind, KIND_DATE) << n;
            ASSERT_EQ(date.exponent, expected.exponent) << n;
            ASSERT_EQ(date.hi, expected.hi) << n << " " << day_first;
            ASSERT_EQ(date.lo, expected.lo) << n << " " << day_first;
            std::int32_t back = -1;
            ASSERT_EQ(date_to_day_number(date, back, day_first), ERR_NONE) << n;
            ASSERT_EQ(back, n);
            // ISO weekday: Monday 1 .. Sunday 7.
            ASSERT_EQ(date_day_of_week(date, day_first), static_cast<int>(weekday{civil}.iso_encoding())) << n;
        }
    }
}

// Day counts between random dates against civil arithmetic; the 30/360
// count from the civil fields and the rule stated in words.
TEST(Calendar, DaysBetweenAgreesWithCivilCalendar) {
    // The fixed seed gives the same pairs on each run, so a failure can be repeated from the
    // printed day numbers.
    std::mt19937 rng(2024);
    for (int i = 0; i < 300000; ++i) {
        // Half the pairs close together, where month ends matter most.
        const std::int32_t a = DATE_FIRST_DAY + static_cast<std::int32_t>(rng() % (DATE_LAST_DAY - DATE_FIRST_DAY + 1));
        // Odd rounds draw b from the whole calendar; even rounds place it from 65 days before a to
        // 64 days after.
        std::int32_t b = i % 2
                             ? DATE_FIRST_DAY + static_cast<std::int32_t>(rng() % (DATE_LAST_DAY - DATE_FIRST_DAY + 1))
                             : a + static_cast<std::int32_t>(rng() % 130) - 65;
        // A near pair can fall off either end of the calendar. It then becomes a pair of equal
        // dates, whose count must be 0.
        if (b < DATE_FIRST_DAY || b > DATE_LAST_DAY) b = a;
        const bool day_first = rng() % 2;
        const year_month_day ca = civil_of(a), cb = civil_of(b);
        const BcdReal xa = date_value(ca, day_first), xb = date_value(cb, day_first);
        BcdReal out;
        ASSERT_EQ(date_days_between(xa, xb, out, day_first, false), ERR_NONE);
        const std::int32_t actual = static_cast<std::int32_t>((sys_days{cb} - sys_days{ca}).count());
        BcdReal expected = num(std::to_string(actual).c_str());
        ASSERT_TRUE(out.kind == expected.kind && out.exponent == expected.exponent && out.hi == expected.hi &&
                    out.lo == expected.lo)
            << a << " " << b;

        // The 30/360 rule treats start and end differently, so the dates are put in order first
        // and the sign is restored at the end. From 31 back to 29 January the count is -2;
        // applying the rule unswapped would turn the 31 into 30 and give -1.
        const bool swap = b < a;
        const year_month_day& e = swap ? cb : ca;
        const year_month_day& l = swap ? ca : cb;
        int de = static_cast<int>(static_cast<unsigned>(e.day())),
            dl = static_cast<int>(static_cast<unsigned>(l.day()));
        if (de == 31) de = 30;
        // This must follow the adjustment of de, so that a start on the 31st, now 30, also pulls
        // the end back.
        if (dl == 31 && de == 30) dl = 30;
        const int months = (static_cast<int>(l.year()) - static_cast<int>(e.year())) * 12 +
                           static_cast<int>(static_cast<unsigned>(l.month())) -
                           static_cast<int>(static_cast<unsigned>(e.month()));
        // For 15 November 2007 to 31 January 2008, months is 12 + 1 - 11 = 2 and dl stays 31,
        // giving 60 + 31 - 15 = 76.
        const int g360 = (months * 30 + dl - de) * (swap ? -1 : 1);
        ASSERT_EQ(date_days_between(xa, xb, out, day_first, true), ERR_NONE);
        expected = num(std::to_string(g360).c_str());
        ASSERT_TRUE(out.kind == expected.kind && out.exponent == expected.exponent && out.hi == expected.hi &&
                    out.lo == expected.lo)
            << a << " " << b << " 360 expected " << g360;

        // With the leap bit cleared, key order is date order.
        unsigned d1, m1, y1, d2, m2, y2;
        bool l1, l2;
        ASSERT_TRUE(date_parse(xa, d1, m1, y1, l1, day_first));
        ASSERT_TRUE(date_parse(xb, d2, m2, y2, l2, day_first));
        const PackedDate ka = date_pack(d1, m1, y1, l1) & ~DATE_LEAP_BIT,
                         kb = date_pack(d2, m2, y2, l2) & ~DATE_LEAP_BIT;
        ASSERT_EQ(ka < kb, a < b);
        // The packed overload returns the count directly and must agree with the civil count
        // already matched by the BcdReal form. It gets the keys with their leap bits intact,
        // unlike the comparison above.
        ASSERT_EQ(date_days_between(date_pack(d1, m1, y1, l1), date_pack(d2, m2, y2, l2), false), actual);
    }
}

}  // namespace
