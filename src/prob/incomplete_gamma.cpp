// P(a, x) by its power series where x <= max(1, a), Q(a, x) by a continued
// fraction beyond; each function takes the other's complement on the other
// side, so neither ever subtracts two nearly equal numbers for its own
// small tail.
#include "bcd_literal.h"
#include "incomplete_gamma_polled.h"
#include "kernel_constants.h"
#include "prob/gamma.h"
#include "prob/incomplete_gamma.h"
#include "stirling.h"
#include "wp_ops.h"

using namespace prob_detail;

namespace {

// From here on ln Gamma(a) is so large that its last working digit costs
// the front factor more than the 12th digit of the result.
constexpr BcdReal kLargeShape = bcd_literal("1000");
constexpr BcdReal kTwoPi = bcd_literal("6.28318530717959");

// ln(x^a e^-x / Gamma(a)), the logarithm of both functions' front factor.
// For large a, Stirling's formula turns it into
//   1/2 ln(a/(2 pi)) - mu(a) - a g(u),  u = (x - a)/a, g(u) = u - ln(1 + u),
// which has no difference of large numbers near the peak x = a.
BcdReal log_front_factor(const BcdReal& a, const BcdReal& x) {
    if (a >= kLargeShape) {
        const BcdReal u = (x - a) / a;
        return wp_half(wp_ln(a / kTwoPi)) - stirling_remainder(a) - a * log1p_gap(u, x / a);
    }
    BcdReal log_gamma_a;
    log_gamma(a, log_gamma_a);
    return a * wp_ln(x) - x - log_gamma_a;
}

// The sum of x^n / ((a+1)(a+2)...(a+n)) over n >= 0, until a term is at
// most 1E-12 of the sum: P(a, x) = sum * e^L / a.
ErrorCode lower_series(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& sum) {
    BcdReal n = a;
    BcdReal term = BCD_ONE;
    sum = BCD_ONE;
    do {
        if (!poll.next()) return ERR_USER_ABORT;
        n = n + BCD_ONE;
        term = term * x / n;
        sum = sum + term;
    } while (term / sum > kTenToMinus12);
    return ERR_NONE;
}

// x^-a e^x Gamma(a, x) by the forward recurrence of the continued fraction's
// numerators and denominators, scaled down whenever a numerator passes 1E12,
// until two convergents agree to a relative 1E-12.
ErrorCode upper_fraction(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& value) {
    BcdReal a0 = BCD_ONE, a1 = x + BCD_ONE;
    BcdReal b0 = x, b1 = x * (x + kTwo - a);
    value = a1 / b1;
    BcdReal n = BCD_ZERO;
    for (;;) {
        if (!poll.next()) return ERR_USER_ABORT;
        n = n + BCD_ONE;
        const BcdReal q = x + (n + n + kTwo) - a;
        const BcdReal d = n * (n + BCD_ONE - a);
        const BcdReal a2 = q * a1 - d * a0;
        const BcdReal b2 = q * b1 - d * b0;
        a0 = a1, a1 = a2;
        b0 = b1, b1 = b2;
        const BcdReal previous = value;
        if (!bcd_is_zero(b2)) value = a2 / b2;
        if (wp_abs(a2) > kTenTo12) {
            a0 = a0 * kTenToMinus12, a1 = a1 * kTenToMinus12;
            b0 = b0 * kTenToMinus12, b1 = b1 * kTenToMinus12;
        }
        if (wp_abs((previous - value) / value) <= kTenToMinus12) return ERR_NONE;
    }
}

bool usable(const BcdReal& a, const BcdReal& x) { return bcd_is_finite(a) && bcd_is_finite(x); }

}  // namespace

namespace prob_detail {

ErrorCode gamma_p_polled(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& r) {
    if (x <= BCD_ZERO || a < BCD_ZERO) return r = BCD_ZERO, ERR_NONE;
    if (bcd_is_zero(a)) return r = BCD_ONE, ERR_NONE;
    if (x > BCD_ONE && x > a) {
        BcdReal q;
        if (gamma_q_polled(a, x, poll, q) == ERR_USER_ABORT) return r = BCD_INVALID, ERR_USER_ABORT;
        r = BCD_ONE - q;
        return ERR_NONE;
    }
    const BcdReal log_front = log_front_factor(a, x);
    if (log_front < kUnderflowLimit) return r = BCD_ZERO, ERR_INEXACT;
    BcdReal sum;
    if (lower_series(a, x, poll, sum) == ERR_USER_ABORT) return r = BCD_INVALID, ERR_USER_ABORT;
    r = sum * wp_exp(log_front) / a;
    return ERR_NONE;
}

ErrorCode gamma_q_polled(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& r) {
    if (x <= BCD_ZERO || a < BCD_ZERO) return r = BCD_ONE, ERR_NONE;
    if (bcd_is_zero(a)) return r = BCD_ZERO, ERR_NONE;
    if (x < BCD_ONE || x < a) {
        BcdReal p;
        if (gamma_p_polled(a, x, poll, p) == ERR_USER_ABORT) return r = BCD_INVALID, ERR_USER_ABORT;
        r = BCD_ONE - p;
        return ERR_NONE;
    }
    const BcdReal log_front = log_front_factor(a, x);
    if (log_front < kUnderflowLimit) return r = BCD_ZERO, ERR_INEXACT;
    BcdReal fraction;
    if (upper_fraction(a, x, poll, fraction) == ERR_USER_ABORT) return r = BCD_INVALID, ERR_USER_ABORT;
    r = fraction * wp_exp(log_front);
    return ERR_NONE;
}

}  // namespace prob_detail

ErrorCode gamma_p(const BcdReal& a, const BcdReal& x, const Interruption& interruption, BcdReal& r) {
    if (!usable(a, x)) return r = BCD_INVALID, ERR_INVALID_INPUT;
    InterruptPoll poll(interruption);
    return gamma_p_polled(plain_number(a), plain_number(x), poll, r);
}

ErrorCode gamma_q(const BcdReal& a, const BcdReal& x, const Interruption& interruption, BcdReal& r) {
    if (!usable(a, x)) return r = BCD_INVALID, ERR_INVALID_INPUT;
    InterruptPoll poll(interruption);
    return gamma_q_polled(plain_number(a), plain_number(x), poll, r);
}
