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

// Near the peak of the integrand the steps needed grow with the square root
// of the parameters (about 170 for a = b = 5E4, 780 for a = b = 5E6), and
// the first partial denominators 1 + d cancel to about 1/sqrt(min(a, b)),
// so the coefficients' last working digit costs the value a relative
// 1E-15 sqrt(min(a, b)). Up to min(a, b) = 5E6 that stays near 1E-11;
// beyond it the fraction reports failure rather than a value with few right
// digits, as it does when it has not settled within kMaxSteps.
constexpr int kMaxSteps = 1000;
constexpr BcdReal kLargestSmallerShape = bcd_literal("5E6");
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

// The fraction's value; false when it has not settled within kMaxSteps.
bool evaluate(Form form, const BcdReal& a, const BcdReal& b, const BcdReal& z, BcdReal& value) {
    Recurrence r;
    value = BCD_ONE;
    BcdReal m = BCD_ZERO;
    for (int step = 0; step < kMaxSteps; ++step) {
        r.apply(odd_term(form, a, b, m, z));
        m = m + BCD_ONE;
        r.apply(even_term(form, a, b, m, z));
        r.rescale();
        const BcdReal previous = value;
        if (!bcd_is_zero(r.den)) value = r.num / r.den;
        const BcdReal change = bcd_is_zero(value) ? BCD_ONE : wp_abs((previous - value) / value);
        if (change < kTolerance) return true;
    }
    return false;
}

}  // namespace

ErrorCode beta_continued_fraction(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y,
                                  BcdReal& r) {
    if (a > kLargestSmallerShape && b > kLargestSmallerShape) return r = BCD_INVALID, ERR_OUT_OF_BOUNDS;
    const BcdReal d = x * (a + b - kTwo) - (a - BCD_ONE);
    const bool in_x = d < BCD_ZERO;
    BcdReal value;
    if (!evaluate(in_x ? Form::kInX : Form::kInW, a, b, in_x ? x : x / y, value))
        return r = BCD_INVALID, ERR_OUT_OF_BOUNDS;
    if (!in_x) value = value / y;
    r = beta_front_factor({a, b, x, &y}, value, a);
    return ERR_NONE;
}

}  // namespace prob_detail
