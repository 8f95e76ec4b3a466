#pragma once
// Every operation of the decimal library on one pair of stored words, for
// the totality test and the fuzzer: each word is unpacked as the core
// unpacks a register, and every call must return with some result. What
// comes back is checked only for the promise that matters to the callers:
// a finite result holds decimal digits and survives packing.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_factorial.h"
#include "decimal/bcd_math.h"
#include "decimal/calendar.h"
#include "decimal/packed_real.h"

namespace every_operation {

// A finite value whose digits are all decimal; anything else passes.
inline bool digits_sound(const BcdReal& x) {
    if (!bcd_is_finite(x)) return true;
    const std::uint64_t m = bcd_mantissa(x);
    return ((m & 0x8888888888888888ull) & (((m & 0x4444444444444444ull) << 1) | ((m & 0x2222222222222222ull) << 2))) ==
           0;
}

// Runs every operation on the values x and y (n steers the integer
// arguments). Returns how many results broke the promise above.
inline int run_values(const BcdReal& x, const BcdReal& y, int n) {
    int broken = 0;
    const auto check = [&broken](const BcdReal& r) {
        if (!digits_sound(r)) ++broken;
        // packing must be total too, and give a word that unpacks
        BcdReal back = bcd_unpack(bcd_pack(r));
        if (!digits_sound(back)) ++broken;
        (void)bcd_pack_result(r, ERR_NONE);
    };
    BcdReal r, s;
    const auto two = [&](ErrorCode (*op)(const BcdReal&, const BcdReal&, BcdReal&)) {
        op(x, y, r);
        check(r);
        op(y, x, r);
        check(r);
    };
    const auto one = [&](ErrorCode (*op)(const BcdReal&, BcdReal&)) {
        op(x, r);
        check(r);
        op(y, r);
        check(r);
    };
    for (auto op : {bcd_add_wp, bcd_sub_wp, bcd_mul_wp, bcd_div_wp, bcd_add, bcd_sub, bcd_mul, bcd_div, bcd_add_trunc,
                    bcd_sub_trunc, bcd_mod, bcd_min, bcd_max, bcd_pow, bcd_pow_finite, bcd_root, bcd_combinations,
                    bcd_permutations})
        two(op);
    for (auto op : {bcd_half, bcd_double, bcd_negate, bcd_int_part, bcd_frac_part, bcd_ceil,     bcd_sqrt_wp,
                    bcd_sqrt, bcd_ln,     bcd_ln1p,   bcd_log10,    bcd_exp,       bcd_expm1,    bcd_sinh,
                    bcd_cosh, bcd_tanh,   bcd_asinh,  bcd_acosh,    bcd_atanh,     bcd_factorial})
        one(op);
    for (AngleMode mode : {ANGLE_RADIANS, ANGLE_DEGREES})
        for (auto op : {bcd_sin, bcd_cos, bcd_tan, bcd_asin, bcd_acos, bcd_atan}) {
            op(x, mode, r);
            check(r);
        }
    bcd_exp_pair(x, &r, &s);
    check(r);
    check(s);
    bcd_sinh_cosh(x, &r, &s);
    check(r);
    check(s);

    r = x;
    bcd_normalize(ERR_NONE, r);
    check(r);
    r = x;
    bcd_round12(ERR_INEXACT, r);
    check(r);
    r = x;
    bcd_abs(r);
    check(r);
    r = x;
    bcd_next_toward(r, (n & 1) != 0);
    check(r);
    r = x;
    bcd_zero_if_negligible(r, y);
    check(r);
    bcd_round_digits(x, n % 20 - 2, static_cast<unsigned>(n) & 3u, r);
    check(r);
    bcd_round_digits_or_copy(x, n % 20 - 2, static_cast<unsigned>(n >> 2) & 3u, r);
    check(r);

    volatile bool sink = bcd_less(x, y) ^ bcd_less_equal(x, y) ^ bcd_equal(x, y) ^ bcd_not_equal(x, y) ^
                         bcd_mag_less(x, y) ^ bcd_mag_less_equal(x, y) ^ bcd_same_sign(x, y) ^ bcd_is_integer(x);
    // results only kept from being optimized away; unsigned, so no sum overflows
    volatile unsigned isink = static_cast<unsigned>(bcd_parity_sign(x)) + static_cast<unsigned>(bcd_to_int(x));
    (void)sink;

    char text[64];
    std::memset(text, 'X', sizeof text);
    const std::uint32_t chars = '.' | std::uint32_t{','} << 8 | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
    const std::uint32_t limits = 12u | 15u << 8 | static_cast<std::uint32_t>(n % 12) << 16;
    for (unsigned mode : {BCD_FMT_ALL, BCD_FMT_FIXED, BCD_FMT_SCIENTIFIC}) {
        const unsigned flags = mode | BCD_FMT_WEEKDAY | ((n & 4) != 0 ? BCD_FMT_DAY_FIRST : 0u);
        if (const char* end = bcd_format(x, text, chars, limits, flags)) {
            if (end < text || end >= text + 21 || *end != '\0') ++broken;  // at most 20 bytes
        }
    }

    const bool day_first = (n & 8) != 0;
    unsigned day, month, year;
    bool leap;
    std::int32_t days = 0;
    isink = isink + date_parse(x, day, month, year, leap, day_first) + date_is_valid(x, day_first) +
            static_cast<unsigned>(date_day_of_week(x, day_first)) + date_to_day_number(x, days, day_first);
    r = x;
    date_add_days(x, n * 1000, r, day_first);
    check(r);
    date_days_between(x, y, r, day_first, (n & 16) != 0);
    check(r);
    return broken;
}

// The same on the words a and b, unpacked as the core unpacks a register.
inline int run(std::uint64_t a, std::uint64_t b, int n) {
    return run_values(bcd_unpack(packed_from_word(a)), bcd_unpack(packed_from_word(b)), n);
}

}  // namespace every_operation
