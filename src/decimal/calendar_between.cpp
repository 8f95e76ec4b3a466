/*
 * Counts the signed days from one date to another, on the real calendar or by the 30/360 rule. The
 * BcdReal overload parses and packs both operands; the PackedDate one puts them in time order,
 * counts forwards and restores the sign at the end.
 */
#include "decimal/bcd_convert.h"
#include "decimal/calendar.h"

namespace {

struct DateFields {
    unsigned day, month, year;
    bool leap;
};

DateFields unpack(PackedDate key) {
    return DateFields{key & 0x7Fu, (key >> 7) & 0xFFu, (key >> 15) & 0xFFFFu, (key & DATE_LEAP_BIT) != 0};
}

}  // namespace

std::int32_t date_days_between(PackedDate a, PackedDate b, bool is_360) {
    // Year lies above month and month above day, so keys compare in time order once the leap flag
    // is masked off.
    const bool swapped = (b & ~DATE_LEAP_BIT) < (a & ~DATE_LEAP_BIT);
    const DateFields early = unpack(swapped ? b : a);
    const DateFields late = unpack(swapped ? a : b);
    std::int32_t g;
    if (!is_360) {
        const std::int32_t ne = date_day_number(early.day, early.month, early.year, early.leap);
        const std::int32_t nl = date_day_number(late.day, late.month, late.year, late.leap);
        if (ne == -1 || nl == -1) return -1;
        g = nl - ne;
    } else {
        // 30/360: a 31st counts as the 30th (the later one only when the
        // earlier is a month end too); February gets no special rule.
        const std::int32_t de = early.day == 31 ? 30 : static_cast<std::int32_t>(early.day);
        // 31 January to 31 March gives 60 + 30 - 30 = 60; from 15 January the 31st stays, giving
        // 60 + 31 - 15 = 76.
        const std::int32_t dl = late.day == 31 && de == 30 ? 30 : static_cast<std::int32_t>(late.day);
        g = ((static_cast<std::int32_t>(late.year) - static_cast<std::int32_t>(early.year)) * 12 +
             static_cast<std::int32_t>(late.month) - static_cast<std::int32_t>(early.month)) *
                30 +
            dl - de;
    }
    return swapped ? -g : g;
}

// Both parses come before the write, so a failure leaves out unchanged.
ErrorCode date_days_between(const BcdReal& x, const BcdReal& y, BcdReal& out, bool day_first, bool is_360) {
    unsigned dx, mx, yx, dy, my, yy;
    bool lx, ly;
    if (!date_parse(x, dx, mx, yx, lx, day_first)) return ERR_INVALID_INPUT;
    if (!date_parse(y, dy, my, yy, ly, day_first)) return ERR_INVALID_INPUT;
    bcd_from_int(date_days_between(date_pack(dx, mx, yx, lx), date_pack(dy, my, yy, ly), is_360), out);
    return ERR_NONE;
}
