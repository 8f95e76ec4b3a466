#include "decimal/bcd_convert.h"
#include "bcd_format_text.h"
#include "decimal/calendar.h"

namespace bcd_format_detail {

char* write_unsigned(char* out, unsigned v) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

namespace {

// A two-digit BCD field with its leading zero left out.
char* write_field(char* out, std::uint32_t bcd2) {
    if ((bcd2 >> 4) != 0) *out++ = static_cast<char>('0' + (bcd2 >> 4));
    *out++ = static_cast<char>('0' + (bcd2 & 0xF));
    return out;
}

}  // namespace

char* write_date(const BcdReal& x, char* out, std::uint32_t chars, unsigned flags) {
    // The eight date digits F1 F1 F2 F2 Y Y Y Y; a one-digit first field
    // (exponent 0) reads as a leading 0.
    const std::uint32_t w = x.exponent == 1 ? ((x.hi & 0x0FFFFFFFu) << 4) | (x.lo >> 28) : x.hi & 0x0FFFFFFFu;
    const char separator = static_cast<char>(byte_of(chars, 3));
    out = write_field(out, w >> 24);
    *out++ = separator;
    out = write_field(out, (w >> 16) & 0xFF);
    *out++ = separator;
    for (int k = 3; k >= 0; --k) *out++ = static_cast<char>('0' + ((w >> (4 * k)) & 0xF));
    if (flags & BCD_FMT_WEEKDAY) {
        // A value that only looks like a date (say 13.012008 month first)
        // has no weekday; its text then simply ends after the year.
        const int weekday = date_day_of_week(x, (flags & BCD_FMT_DAY_FIRST) != 0);
        if (weekday > 0) {
            *out++ = static_cast<char>(byte_of(chars, 2));
            *out++ = static_cast<char>('0' + weekday);
        }
    }
    *out = '\0';
    return out;
}

}  // namespace bcd_format_detail
