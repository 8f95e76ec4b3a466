#include <algorithm>
#include <bit>

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "bcd_format_text.h"

using namespace bcd_format_detail;

namespace {

// Digit k of the mantissa counted from D14 (k = 0); positions past D0 read 0.
unsigned digit_at(const BcdReal& v, int k) {
    if (k < 0 || k > 14) return 0;
    return static_cast<unsigned>(bcd_mantissa(v) >> (4 * (14 - k))) & 0xFu;
}

// Digits from D14 down to the last nonzero one; 0 for zero.
int significant_digits(const BcdReal& v) {
    const std::uint64_t m = bcd_mantissa(v) & 0x0FFFFFFFFFFFFFFFull;
    if (m == 0) return 0;
    return 15 - std::countr_zero(m) / 4;
}

// Digits the value needs written out without an exponent.
int positional_digits(const BcdReal& v) {
    const int e = v.exponent;
    int h;
    if (e >= 14) h = e + 1;
    else if (e < 0) h = significant_digits(v);
    else h = e + 1 + std::max(0, significant_digits(v) - (e + 1));
    return std::min(h, 255);
}

// Decimal digits of the exponent's magnitude; an exponent of 0 is not shown.
int exponent_digits(int e) {
    int k = 0;
    for (unsigned mag = e < 0 ? 0u - static_cast<unsigned>(e) : static_cast<unsigned>(e); mag != 0; mag /= 10) ++k;
    return k;
}

// Room left for a layout of i integer positions (|i| counts the zeros of a
// value below 1), m further digits and an exponent of k digits.
int slack(int D, int T, int i, int m, int k) {
    const int used = (i < 0 ? -i : i) + m;
    return std::min(D - used, T - k - used);
}

bool at_least_half(const BcdReal& x) {
    if (bcd_is_zero(x)) return false;
    return x.exponent >= 0 || (x.exponent == -1 && digit_at(x, 0) >= 5);
}

char* write_word(char* out, const char* word) {
    while (*word != '\0') *out++ = *word++;
    *out = '\0';
    return out;
}

struct Layout {
    BcdReal value;  // the rounded value whose digits are written
    int integers;  // integer positions; negative for a value below 1
    int decimals;  // digits after the integer part (after the zeros when below 1)
    bool scientific;
};

// Rounds to n decimals (or significant digits below 0.5) until the value
// fits without an exponent; false when it needs the scientific layout, with
// sci_decimals set to the digit count that layout starts from.
bool fit_positional(const BcdReal& x, int D, int T, int mode, int fixed, Layout& lay, int& sci_decimals,
                    bool& nothing_fits) {
    const unsigned round_flags = at_least_half(x) ? 0u : BCD_ROUND_SIGNIFICANT;
    int n = mode == 0 ? D : fixed;
    for (;;) {
        bcd_round_digits(x, n, round_flags, lay.value);
        const int h = positional_digits(lay.value);
        const int e = lay.value.exponent;
        // One spare integer position keeps room for a carry of the rounding.
        if (e < 0 ? slack(D, T, e, h, 0) < 0 : slack(D, T, e + 2, h - e - 2, 0) < 0) {
            sci_decimals = mode == 0 ? h - 1 : fixed;
            return false;
        }
        if (mode == 0) n = std::min(n, h - std::max(0, e >= 0 ? e + 1 : 0));  // no trailing zeros
        lay.integers = e < 0 ? e : e + 1;
        const int s = slack(D, T, lay.integers, n, 0);
        if (s >= 0) {
            lay.decimals = n;
            return true;
        }
        n += s;
        if (n < 0) {
            nothing_fits = true;
            return false;
        }
    }
}

bool fit_scientific(const BcdReal& x, int D, int T, int n, Layout& lay) {
    BcdReal v = x;
    for (;;) {
        // Each retry rounds the already rounded value again, as the display does.
        BcdReal rounded;
        bcd_round_digits(v, n + 1, BCD_ROUND_SIGNIFICANT, rounded);
        v = rounded;
        const int s = slack(D, T, 1, n, exponent_digits(v.exponent));
        if (s >= 0) break;
        n += s;
        if (n < 0) return false;
    }
    lay.value = v;
    lay.integers = 1;
    lay.decimals = n;
    lay.scientific = true;
    return true;
}

char* write_number(const BcdReal& x, const Layout& lay, char* p, std::uint32_t chars) {
    const char mark = static_cast<char>(byte_of(chars, 0));
    const char group = static_cast<char>(byte_of(chars, 1));
    const BcdReal& v = lay.value;
    if (x.kind == KIND_NEGATIVE) *p++ = '-';
    if (lay.integers < 0) {
        *p++ = '0';
        *p++ = mark;
        for (int k = 0; k < -lay.integers - 1; ++k) *p++ = '0';
        for (int k = 0; k < lay.decimals; ++k) *p++ = static_cast<char>('0' + digit_at(v, k));
    } else {
        for (int k = 0; k < lay.integers; ++k) {
            *p++ = static_cast<char>('0' + digit_at(v, k));
            const int remaining = lay.integers - k - 1;
            if (group != 0 && remaining > 0 && remaining % 3 == 0) *p++ = group;
        }
        if (lay.decimals > 0) {
            *p++ = mark;
            for (int k = lay.integers; k < lay.integers + lay.decimals; ++k)
                *p++ = static_cast<char>('0' + digit_at(v, k));
        }
    }
    if (lay.scientific && v.exponent != 0) {
        *p++ = static_cast<char>(byte_of(chars, 2));
        if (v.exponent < 0) *p++ = '-';
        p = write_unsigned(p,
                           v.exponent < 0 ? 0u - static_cast<unsigned>(v.exponent) : static_cast<unsigned>(v.exponent));
    }
    *p = '\0';
    return p;
}

}  // namespace

char* bcd_format(const BcdReal& x, char* out, std::uint32_t chars, std::uint32_t limits, unsigned flags) {
    if (x.kind == KIND_PLUS_INF) return write_word(out, "Inf");
    if (x.kind == KIND_MINUS_INF) return write_word(out, "-Inf");
    if (!bcd_is_finite(x)) return write_word(out, "NaN");
    // Only a date's own shapes (F.SSYYYY and FF.SSYYYY) spell a date; a
    // date-tagged value pushed out of them by arithmetic reads as a number.
    if (x.kind == KIND_DATE && (x.exponent == 0 || x.exponent == 1)) return write_date(x, out, chars, flags);

    const int D = static_cast<int>(byte_of(limits, 0));
    const int T = static_cast<int>(byte_of(limits, 1));
    const int fixed = static_cast<int>(byte_of(limits, 2));
    const int mode = static_cast<int>(flags & 3u);

    Layout lay{BCD_ZERO, 0, 0, false};
    int sci_decimals = fixed;  // a caller's own scientific mode shows the fixed decimals
    bool nothing_fits = false;
    if (mode <= 1 && fit_positional(x, D, T, mode, fixed, lay, sci_decimals, nothing_fits))
        return write_number(x, lay, out, chars);
    if (nothing_fits || !fit_scientific(x, D, T, sci_decimals, lay)) return nullptr;
    return write_number(x, lay, out, chars);
}
