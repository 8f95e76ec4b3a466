// The continued fractions of I_x(a, b) (Abramowitz and Stegun 26.5.8 and
// 26.5.9), each 1/(1 + d1/(1 + d2/(1 + ...))), evaluated by the forward
// recurrence of numerators and denominators, one odd and one even partial
// fraction per step. 26.5.8 in x serves where the integrand still rises
// (d < 0 below), 26.5.9 in w = x/y past its peak, where 26.5.8 would
// converge slowly.
#include "beta_parts.h"
#include "bcd_literal.h"
#include "kernel_constants.h"
#include "wp_ops.h"

namespace prob_detail {

namespace {

constexpr int kMaxSteps = 201;
constexpr BcdReal kTolerance = bcd_literal("3E-12");

enum class Form { kInX, kInW };

// Coefficient of the odd partial fraction d(2m+1), and of the even one
// d(2m), m >= 1.
BcdReal odd_term(Form form, const BcdReal& a, const BcdReal& b, const BcdReal& m, const BcdReal& z) {
    const BcdReal a_2m = a + m + m;
    const BcdReal second = form == Form::kInX ? a + b + m : b - BCD_ONE - m;
    return -((a + m) * second * z / (a_2m * (a_2m + BCD_ONE)));
}
BcdReal even_term(Form form, const BcdReal& a, const BcdReal& b, const BcdReal& m, const BcdReal& z) {
    const BcdReal a_2m = a + m + m;
    const BcdReal second = form == Form::kInX ? b - m : a + b - BCD_ONE + m;
    return m * second * z / ((a_2m - BCD_ONE) * a_2m);
}

// Numerators and denominators of the last two convergents.
struct Recurrence {
    BcdReal num_prev = BCD_ZERO, num = BCD_ONE;
    BcdReal den_prev = BCD_ONE, den = BCD_ONE;

    void apply(const BcdReal& d) {
        const BcdReal num_next = num + d * num_prev;
        const BcdReal den_next = den + d * den_prev;
        num_prev = num, num = num_next;
        den_prev = den, den = den_next;
    }
    void scale(const BcdReal& factor) {
        num_prev = num_prev * factor, num = num * factor;
        den_prev = den_prev * factor, den = den * factor;
    }
    // Keeps the four values within working range without changing a ratio.
    void rescale() {
        if (wp_abs(num) < kTenToMinus12 || wp_abs(den) < kTenToMinus12) scale(kTenTo12);
        const BcdReal size = wp_abs(num_prev) + wp_abs(num) + wp_abs(den_prev) + wp_abs(den);
        if (size > kTenTo12) scale(kTenToMinus12);
    }
};

BcdReal evaluate(Form form, const BcdReal& a, const BcdReal& b, const BcdReal& z) {
    Recurrence r;
    BcdReal value = BCD_ONE;
    BcdReal m = BCD_ZERO;
    for (int step = 0; step < kMaxSteps; ++step) {
        r.apply(odd_term(form, a, b, m, z));
        m = m + BCD_ONE;
        r.apply(even_term(form, a, b, m, z));
        r.rescale();
        const BcdReal previous = value;
        if (!bcd_is_zero(r.den)) value = r.num / r.den;
        const BcdReal change = bcd_is_zero(value) ? BCD_ONE : wp_abs((previous - value) / value);
        if (change < kTolerance) break;
    }
    return value;
}

}  // namespace

BcdReal beta_continued_fraction(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y) {
    const BcdReal d = x * (a + b - kTwo) - (a - BCD_ONE);
    if (d < BCD_ZERO) return beta_front_factor({a, b, x, &y}, evaluate(Form::kInX, a, b, x), a);
    const BcdReal value = evaluate(Form::kInW, a, b, x / y) / y;
    return beta_front_factor({a, b, x, &y}, value, a);
}

}  // namespace prob_detail
