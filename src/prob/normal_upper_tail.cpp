// The upper tail of the standard normal distribution: a power series where
// it converges fast, and the continued fraction of the Mills ratio further
// out, where the series would lose the tail's leading digits.
#include "prob/normal.h"

#include "kernel_constants.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

// Beyond these |z| the continued fraction takes over: the series of the
// upper tail is 0.5 - S and cancels for positive z, so it stops sooner there.
constexpr BcdReal kSeriesLimitPositive = bcd_literal("2.32");
constexpr BcdReal kSeriesLimitNegative = bcd_literal("3.5");

// Integral of the density from 0 to s: phi * (s + s^3/3 + s^5/(3*5) + ...),
// summed until a term no longer changes the sum.
BcdReal central_integral(const BcdReal& s, const BcdReal& s2, const BcdReal& phi) {
    BcdReal sum = phi * s;
    BcdReal term = sum;
    BcdReal m = BCD_ONE;
    for (;;) {
        m = m + kTwo;
        term = term / m * s2;
        const BcdReal next = sum + term;
        if (next == sum) return sum;
        sum = next;
    }
}

// The tail beyond s > 0 as phi/(s + 1/(s + 2/(s + ...))), by the forward
// recurrence of numerators and denominators; for the lower side each
// convergent is complemented. Ends when a convergent repeats one of the two
// before it (the last digit may alternate).
BcdReal mills_tail(const BcdReal& s, const BcdReal& phi, bool complement) {
    const auto convergent = [complement](const BcdReal& a, const BcdReal& b) {
        const BcdReal ratio = a / b;
        return complement ? BCD_ONE - ratio : ratio;
    };
    BcdReal a_prev = BCD_ZERO, a = phi;
    BcdReal b_prev = BCD_ONE, b = s;
    BcdReal older = complement ? BCD_ONE : BCD_ZERO;
    BcdReal last = convergent(a, b);
    for (std::int32_t n = 1;; ++n) {
        const BcdReal weight = wp_int(n);
        const BcdReal a_next = s * a + weight * a_prev;
        const BcdReal b_next = s * b + weight * b_prev;
        a_prev = a, a = a_next;
        b_prev = b, b = b_next;
        const BcdReal c = convergent(a, b);
        if (c == last || c == older) return c;
        older = last;
        last = c;
    }
}

ErrorCode standard_upper_tail(const BcdReal& z, BcdReal& r) {
    if (z.kind == KIND_MINUS_INF) return r = BCD_ONE, ERR_NONE;
    if (z.kind == KIND_PLUS_INF) return r = BCD_ZERO, ERR_NONE;
    if (bcd_is_zero(z)) return r = kOneHalf, ERR_NONE;
    const bool positive = !bcd_is_negative(z);
    const BcdReal s = wp_abs(z);
    const BcdReal s2 = s * s;
    const BcdReal phi = wp_exp(-wp_half(s2)) * kInvSqrtTwoPi;
    if (s < (positive ? kSeriesLimitPositive : kSeriesLimitNegative)) {
        const BcdReal integral = central_integral(s, s2, phi);
        return positive ? bcd_sub(kOneHalf, integral, r) : bcd_add(kOneHalf, integral, r);
    }
    r = mills_tail(s, phi, !positive);
    return bcd_round12(ERR_NONE, r);
}

}  // namespace

ErrorCode normal_upper_tail(const BcdReal& mean, const BcdReal& deviation, const BcdReal& z, BcdReal& r) {
    if (z.kind == KIND_INVALID) return r = BCD_INVALID, ERR_NONE;
    if (!bcd_is_finite(mean) || !bcd_is_finite(deviation) || !(deviation > BCD_ZERO))
        return r = BCD_INVALID, ERR_INVALID_INPUT;
    return standard_upper_tail(plain_number((z - mean) / deviation), r);
}
