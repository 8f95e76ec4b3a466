// The calendar. Where an operation refuses a value that is not a date it
// prints nan (or -1) with status 24, ERR_INVALID_INPUT.
#include "bcd_tool.h"
#include "decimal/calendar.h"

namespace {

// The range is that of a 32-bit unsigned, so a negative year is refused here instead of wrapping
// round in the cast.
bool is_leap_op(const OpArgs& a, std::string& out) {
    std::int64_t year;
    if (!parse_int(a.v[0], 0, UINT32_MAX, year)) return false;
    put_bool(out, date_is_leap(static_cast<unsigned>(year)));
    return true;
}

// A well-formed number that is not a date is no error here: it is passed on, and the answer is the
// library's true or false. The line "error" is left for malformed text.
bool valid_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    bool dmy;
    if (!parse_number(a.v[0], x) || !parse_day_first(a.v[1], dmy)) return false;
    put_bool(out, date_is_valid(x, dmy));
    return true;
}

bool day_number_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    bool dmy;
    if (!parse_number(a.v[0], x) || !parse_day_first(a.v[1], dmy)) return false;
    // The preset -1 is what gets printed if the call fails without setting n.
    std::int32_t n = -1;
    const ErrorCode status = date_to_day_number(x, n, dmy);
    put_int(out, n);
    out += ' ';
    put_int(out, status);
    return true;
}

bool from_day_number_op(const OpArgs& a, std::string& out) {
    std::int32_t n;
    bool dmy;
    if (!parse_int32(a.v[0], n) || !parse_day_first(a.v[1], dmy)) return false;
    // Starting from an invalid value makes the answer "nan" when the call leaves r alone.
    BcdReal r = BCD_INVALID;
    date_from_day_number(n, r, dmy);
    put_real(out, r, 0);
    return true;
}

bool day_of_week_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    bool dmy;
    if (!parse_number(a.v[0], x) || !parse_day_first(a.v[1], dmy)) return false;
    const int weekday = date_day_of_week(x, dmy);
    put_int(out, weekday);
    // The call gives no separate status, so it is derived from the sign: -1 prints "-1 24", and 3
    // prints "3 0".
    out += weekday < 0 ? " 24" : " 0";
    return true;
}

// The day count is a signed 32-bit integer, so negative counts are accepted. r starts out invalid
// so that a refused date does not print an unset number.
bool add_days_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    std::int32_t days;
    bool dmy;
    if (!parse_number(a.v[0], x) || !parse_int32(a.v[1], days) || !parse_day_first(a.v[2], dmy)) return false;
    BcdReal r = BCD_INVALID;
    const ErrorCode status = date_add_days(x, days, r, dmy);
    put_real(out, r, status);
    return true;
}

bool days_between_op(const OpArgs& a, std::string& out) {
    BcdReal x, y;
    bool dmy, is_360;
    // The last word picks the day count: "360" sets is_360 and "act" clears it. The dates are
    // passed on in the order typed.
    if (!parse_number(a.v[0], x) || !parse_number(a.v[1], y) || !parse_day_first(a.v[2], dmy) ||
        !parse_choice(a.v[3], "360", "act", is_360))
        return false;
    BcdReal r = BCD_INVALID;
    const ErrorCode status = date_days_between(x, y, r, dmy, is_360);
    put_real(out, r, status);
    return true;
}

// Minimum and maximum are equal in each row, so the handlers can read their arguments without
// looking at a.count. The "date_" prefix keeps the names apart from those in the core table, which
// is searched first.
constexpr OpRow kRows[] = {
    {"date_is_leap", 1, 1, is_leap_op, "YEAR"},
    {"date_valid", 2, 2, valid_op, "X mdy|dmy"},
    {"date_day_number", 2, 2, day_number_op, "X mdy|dmy"},
    {"date_from_day_number", 2, 2, from_day_number_op, "N mdy|dmy"},
    {"date_day_of_week", 2, 2, day_of_week_op, "X mdy|dmy"},
    {"date_add_days", 3, 3, add_days_op, "X N mdy|dmy"},
    {"date_days_between", 4, 4, days_between_op, "X Y mdy|dmy act|360"},
};

}  // namespace

std::span<const OpRow> date_ops() { return kRows; }
