/*
 * Works out one year of depreciation from a calendar start date, either as a straight line
 * prorated by days or as a declining balance that changes to a straight line. Each public entry
 * hands its core's status to dep_finish, which settles the outputs. The cores call dep_check
 * first, because their later year tests rely on a finite whole year.
 */
#include "decimal/calendar.h"
#include "depreciation_common.h"
#include "flows_math.h"

namespace {

using namespace flows;

constexpr BcdReal DAYS_360{KIND_POSITIVE, 2, 0, 0x03600000u};

// Day and month of a start date; false when Start is not a valid date.
bool start_date(const DepInputs& in, std::int32_t& day, std::int32_t& month) {
    unsigned d, m, y;
    bool leap;
    if (!date_parse(in.start, d, m, y, leap, in.day_first)) return false;
    day = static_cast<std::int32_t>(d);
    month = static_cast<std::int32_t>(m);
    return true;
}

BcdReal whole_power(const BcdReal& x, const BcdReal& k) {
    // Year 2 and the switch year of a 3-year life ask for power 0, which is answered as exactly 1
    // without bcd_pow.
    if (bcd_is_zero(k)) return BCD_ONE;
    if (bcd_equal(k, BCD_ONE)) return x;
    BcdReal r;
    bcd_pow(x, k, r);
    return r;
}

ErrorCode french_sl(const DepInputs& in, DepResult& out) {
    ErrorCode status = dep_check(in);
    if (error_is_failure(status)) return status;
    std::int32_t day, month;
    if (!start_date(in, day, month)) return ERR_INVALID_INPUT;
    if (bcd_is_zero(in.year)) {
        out = dep_before_start(in);
        return ERR_NONE;
    }
    // days of the first year on a 30/360 basis; the part of the calendar
    // year before the start is (360 - n)/360
    const std::int32_t days = 391 - 30 * month - (day < 30 ? day : 30);
    const BcdReal p = div(from_int(360 - days), DAYS_360);
    return dep_straight_line_from(in.cost, in.salvage, in.life, in.year, p, out);
}

// Declining balance at c/L with the legal coefficient c, the first year
// prorated by whole months, switching to straight line over the remaining
// years once that gives more.
ErrorCode amort_f(const DepInputs& in, DepResult& out) {
    ErrorCode status = dep_check(in);
    if (error_is_failure(status)) return status;
    std::int32_t day, month;
    if (!start_date(in, day, month) || !bcd_is_integer(in.life) || bcd_less(in.life, BCD_ONE)) return ERR_INVALID_INPUT;
    static constexpr BcdReal three{KIND_POSITIVE, 0, 0, 0x03000000u};
    if (bcd_less(in.life, three)) return french_sl(in, out);
    if (bcd_is_zero(in.year)) {
        out = dep_before_start(in);
        return ERR_NONE;
    }
    if (bcd_less(in.life, in.year)) {
        out = DepResult{BCD_ZERO, in.salvage, BCD_ZERO};
        return ERR_NONE;
    }
    static constexpr BcdReal c_short{KIND_POSITIVE, 0, 0, 0x01500000u};  // 1.5 up to 4 years
    static constexpr BcdReal c_middle{KIND_POSITIVE, 0, 0, 0x02000000u};  // 2 for 5 and 6 years
    static constexpr BcdReal c_long{KIND_POSITIVE, 0, 0, 0x02500000u};  // 2.5 beyond
    const std::int32_t years = bcd_to_int(in.life);
    const BcdReal& c = years <= 4 ? c_short : years <= 6 ? c_middle : c_long;
    const BcdReal r = div(c, in.life);
    BcdReal base = sub(in.cost, in.salvage);
    // The start month counts in full whatever the day: April gives 270/360 = 0.75.
    const BcdReal first_year = div(from_int(390 - 30 * month), DAYS_360);
    const BcdReal first = mul(mul(base, r), first_year);
    BcdReal depreciation = first;
    if (!bcd_equal(in.year, BCD_ONE)) {
        static constexpr BcdReal two{KIND_POSITIVE, 0, 0, 0x02000000u};
        base = sub(base, first);
        BcdReal switch_year;
        // First year s in which an equal share of the L - s + 1 years left is at least the rate
        // c/L. For L = 5 and c = 2 it is ceil(5 - 2.5 + 1) = 4.
        bcd_ceil(add(sub(in.life, div(in.life, c)), BCD_ONE), switch_year);
        const BcdReal keep = sub(BCD_ONE, r);
        if (bcd_less(in.year, switch_year)) {
            base = mul(base, whole_power(keep, sub(in.year, two)));
            depreciation = mul(base, r);
        } else {
            // With 1000 to write off over 5 years from January, 600 is left after year 1 and 216
            // before year 4; years 4 and 5 take 108 each and end at 0.
            base = mul(base, whole_power(keep, sub(switch_year, two)));
            depreciation = div(base, add(sub(in.life, switch_year), BCD_ONE));
            base = sub(base, mul(sub(in.year, switch_year), depreciation));
        }
    }
    out.depreciation = depreciation;
    out.depreciable_value = sub(base, depreciation);
    out.book_value = add(out.depreciable_value, in.salvage);
    return ERR_NONE;
}

}  // namespace

ErrorCode depFrenchSL(const DepInputs& in, DepResult& out) { return dep_finish(french_sl(in, out), in, out); }

ErrorCode depAmortF(const DepInputs& in, DepResult& out) { return dep_finish(amort_f(in, out), in, out); }
