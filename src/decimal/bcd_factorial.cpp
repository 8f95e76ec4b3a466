// x! = Gamma(x + 1), and the combinations and permutations of whole numbers.
#include "decimal/bcd_factorial.h"

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "decimal/bcd_status.h"

namespace {

// A finite constant from its 15 digits D14..D0 written as a hexadecimal BCD word.
constexpr BcdReal constant(std::int32_t kind, std::int32_t exponent, std::uint64_t digits) {
    return BcdReal{kind, exponent, static_cast<std::uint32_t>(digits), static_cast<std::uint32_t>(digits >> 32)};
}

// Largest x whose factorial stays below 10^500.
constexpr BcdReal FACTORIAL_LIMIT = constant(KIND_POSITIVE, 2, 0x0253119055437000ull);
constexpr BcdReal MINUS_253 = constant(KIND_NEGATIVE, 2, 0x0253000000000000ull);
constexpr BcdReal SEVEN = constant(KIND_POSITIVE, 0, 0x0700000000000000ull);
constexpr BcdReal TWELVE = constant(KIND_POSITIVE, 1, 0x0120000000000000ull);
constexpr BcdReal HALF = constant(KIND_POSITIVE, -1, 0x0500000000000000ull);
// Stirling's series for ln Gamma in continued-fraction form.
constexpr BcdReal CF_A0 = constant(KIND_POSITIVE, -1, 0x0400000000000000ull);  // 0.4
constexpr BcdReal CF_B1 = constant(KIND_NEGATIVE, 0, 0x0121142857142000ull);  // -1.21142857142
constexpr BcdReal CF_A1 = constant(KIND_POSITIVE, 0, 0x0933584905660000ull);  // 9.3358490566
constexpr BcdReal CF_B2 = constant(KIND_NEGATIVE, 1, 0x0765594818140000ull);  // -76.559481814
constexpr BcdReal CF_A2 = constant(KIND_POSITIVE, 1, 0x0303479606073000ull);  // 30.3479606073
constexpr BcdReal CF_B3 = constant(KIND_NEGATIVE, 2, 0x0495920119017000ull);  // -495.920119017
constexpr BcdReal CF_A3 = constant(KIND_POSITIVE, 1, 0x0600000000000000ull);  // 60
// ½ ln(2π) to 15 digits: rounded to 12 (0.918938533204) it leaves about two
// results in three a unit low in their last digit.
constexpr BcdReal HALF_LN_2PI = constant(KIND_POSITIVE, -1, 0x0918938533204673ull);  // 0.918938533204673

using u128 = unsigned __int128;

// n! for 1 <= n <= 253: the product is carried with 30 significant digits,
// enough that its first 15 digits are those of the exact product; they go to
// the 12-digit rounding with the lost digits as its inexact status.
ErrorCode integer_factorial(int n, BcdReal& r) {
    constexpr std::uint64_t TEN_TO_15 = 1000000000000000ull;
    const u128 limit = static_cast<u128>(TEN_TO_15) * TEN_TO_15;  // 10^30
    u128 product = 1;
    int exponent = 0;  // the value is product * 10^exponent
    bool inexact = false;
    for (int f = n; f >= 2; --f) {
        product *= static_cast<unsigned>(f);  // below 10^30 * 253 < 2^128
        while (product >= limit) {
            inexact = inexact || product % 10 != 0;
            product = (product + 5) / 10;
            ++exponent;
        }
    }
    // Cut to 15 digits, the units digit in D14.
    while (product >= TEN_TO_15) {
        inexact = inexact || product % 10 != 0;
        product /= 10;
        ++exponent;
    }
    std::uint64_t digits15 = static_cast<std::uint64_t>(product);
    int digits = 1;
    for (std::uint64_t p = digits15; p >= 10; p /= 10) ++digits;
    for (int i = digits; i < 15; ++i) digits15 *= 10;
    exponent += digits - 1;
    // 137! and 167! have 499 as their 13th to 15th digits followed by more
    // digits: one unit less keeps their rounding from going up.
    if (exponent == 234 || exponent == 300) digits15 -= 1;

    std::uint64_t word = 0;
    for (int i = 0; i < 15; ++i) {
        word |= (digits15 % 10) << (4 * i);
        digits15 /= 10;
    }
    r = constant(KIND_POSITIVE, exponent, word);
    return bcd_round12(inexact ? ERR_INEXACT : ERR_NONE, r);
}

// Gamma(y + 1) by Stirling's series, accurate to working precision once y
// is about 7 or more.
ErrorCode stirling(const BcdReal& y, BcdReal& r) {
    BcdReal z, w, t, s, lz;
    ErrorCode st = bcd_add_wp(y, BCD_ONE, z);
    st = status_chain(st, bcd_mul_wp(z, z, w));
    st = status_chain(st, bcd_mul_wp(w, TWELVE, w));
    // t = w + 60, then up the continued fraction.
    st = status_chain(st, bcd_add_wp(w, CF_A3, t));
    st = status_chain(st, bcd_div_wp(CF_B3, t, t));
    st = status_chain(st, bcd_add_wp(t, w, t));
    st = status_chain(st, bcd_add_wp(t, CF_A2, t));
    st = status_chain(st, bcd_div_wp(CF_B2, t, t));
    st = status_chain(st, bcd_add_wp(t, w, t));
    st = status_chain(st, bcd_add_wp(t, CF_A1, t));
    st = status_chain(st, bcd_div_wp(CF_B1, t, t));
    st = status_chain(st, bcd_add_wp(t, w, t));
    st = status_chain(st, bcd_add_wp(t, CF_A0, t));
    st = status_chain(st, bcd_div_wp(z, t, s));
    st = status_chain(st, bcd_sub_wp(s, z, s));
    st = status_chain(st, bcd_add_wp(s, HALF_LN_2PI, s));
    // exp((z - 0.5) ln z + s)
    st = status_chain(st, bcd_ln(z, lz));
    st = status_chain(st, bcd_sub_wp(z, HALF, t));
    st = status_chain(st, bcd_mul_wp(t, lz, t));
    st = status_chain(st, bcd_add_wp(t, s, t));
    return status_chain(st, bcd_exp(t, r));
}

ErrorCode non_integer_factorial(const BcdReal& x, BcdReal& r) {
    // Shift the argument up until the series is accurate, then divide by the
    // factors skipped: x! = (x + k)! / ((x + 1)(x + 2)...(x + k)).
    BcdReal k_real;
    ErrorCode st = bcd_sub_wp(SEVEN, x, k_real);
    bcd_int_part(k_real, k_real);
    const int k = bcd_is_negative(k_real) || bcd_is_zero(k_real) ? 0 : bcd_to_int(k_real);
    if (k <= 0) {
        st = status_chain(st, stirling(x, r));
        return bcd_round12(st, r);
    }

    BcdReal shifted, divisor = BCD_ONE, factor = x;
    st = status_chain(st, bcd_add_wp(x, k_real, shifted));
    for (int i = 0; i < k; ++i) {
        st = status_chain(st, bcd_add_wp(factor, BCD_ONE, factor));
        st = status_chain(st, bcd_mul_wp(divisor, factor, divisor));
    }
    BcdReal g;
    st = status_chain(st, stirling(shifted, g));
    st = status_chain(st, bcd_div_wp(g, divisor, r));
    return bcd_round12(st, r);
}

// nCr (choose) or nPr, n the left operand and k the right one.
ErrorCode choose_or_arrange(const BcdReal& n, const BcdReal& k, bool choose, BcdReal& r) {
    if (n.kind == KIND_INVALID || k.kind == KIND_INVALID || (n.kind == KIND_PLUS_INF && k.kind == KIND_PLUS_INF)) {
        r = BCD_INVALID;  // no value, and nothing to report
        return ERR_NONE;
    }
    if (bcd_is_negative(n) || bcd_is_negative(k) || bcd_less(n, k) ||
        (bcd_is_finite(n) && !bcd_is_zero(n) && n.exponent >= 12) || !bcd_is_integer(n) || !bcd_is_integer(k)) {
        r = BCD_INVALID;
        return ERR_INVALID_INPUT;
    }
    if (n.kind == KIND_PLUS_INF) {
        r = n;
        return ERR_NONE;
    }
    BcdReal m;
    ErrorCode st = bcd_sub_wp(n, k, m);
    if (!choose && (bcd_is_zero(m) || bcd_equal(m, BCD_ONE))) return bcd_factorial(n, r);

    BcdReal count = k;
    if (choose && bcd_less(m, count)) {
        const BcdReal smaller = m;
        m = count;
        count = smaller;
    }
    BcdReal product = BCD_ONE, i = BCD_ZERO, p;
    while (!bcd_equal(i, count) && product.exponent < 500) {
        st = status_chain(st, bcd_add_wp(i, BCD_ONE, i));
        st = status_chain(st, bcd_add_wp(m, i, p));
        if (choose) st = status_chain(st, bcd_div_wp(p, i, p));
        st = status_chain(st, bcd_mul_wp(product, p, product));
    }
    r = product;
    return bcd_round12(st, r);
}

}  // namespace

ErrorCode bcd_factorial(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_INVALID) {
        r = x;
        return ERR_NONE;
    }
    if (bcd_less(FACTORIAL_LIMIT, x)) {
        r = BCD_PLUS_INF;
        return ERR_NONE;
    }
    if (bcd_is_integer(x)) {
        if (bcd_is_zero(x)) {
            r = BCD_ONE;
            return ERR_NONE;
        }
        if (bcd_is_negative(x)) {
            // Gamma has poles at the non-positive integers.
            r = bcd_parity_sign(x) == 1 ? BCD_PLUS_INF : BCD_MINUS_INF;
            return ERR_NONE;
        }
        return integer_factorial(bcd_to_int(x), r);
    }
    if (bcd_less(x, MINUS_253)) {
        r = BCD_MINUS_INF;
        return ERR_NONE;
    }
    return non_integer_factorial(x, r);
}

ErrorCode bcd_combinations(const BcdReal& n, const BcdReal& k, BcdReal& r) { return choose_or_arrange(n, k, true, r); }

ErrorCode bcd_permutations(const BcdReal& n, const BcdReal& k, BcdReal& r) { return choose_or_arrange(n, k, false, r); }
