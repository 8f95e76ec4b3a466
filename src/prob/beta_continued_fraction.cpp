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

// 1 + d(2m+1) of the fraction in x, from terms that are all positive for
// b <= 1 and cancel only near the peak otherwise:
//   (a(2m + 1 - b) + m(3m + 2 - b) + (a + m)(a + b + m) y) / ((a + 2m)(a + 2m + 1)).
// With a large and b small, 1 + d(1) is about (1 - b + (a + b) y)/a, which
// 1 + d would form from a d within 1E-9 of -1 and lose most digits.
BcdReal one_plus_odd_in_x(const BcdReal& a, const BcdReal& b, const BcdReal& m, const BcdReal& y) {
    const BcdReal a_2m = a + m + m;
    const BcdReal three = kTwo + BCD_ONE;
    const BcdReal exact_part = a * (m + m + BCD_ONE - b) + m * (three * m + kTwo - b);
    return (exact_part + (a + m) * (a + b + m) * y) / (a_2m * (a_2m + BCD_ONE));
}

// When 1 + d(1) is below this, the odd steps are formed from 1 + d itself.
constexpr BcdReal kCancellingBelow = bcd_literal("0.001");

// Numerators and denominators of the last two convergents X(n-1), X(n),
// and the last even step X(2m) - X(2m-1) as it was added.
struct Recurrence {
    BcdReal num_prev = BCD_ZERO, num = BCD_ONE;
    BcdReal den_prev = BCD_ONE, den = BCD_ONE;
    BcdReal num_step = BCD_ONE, den_step = BCD_ZERO;  // X(0) - X(-1)

    void apply(const BcdReal& d) {
        const BcdReal num_next = num + d * num_prev;
        const BcdReal den_next = den + d * den_prev;
        num_prev = num, num = num_next;
        den_prev = den, den = den_next;
    }
    // X(2m+1) = (1 + d) X(2m-1) + (X(2m) - X(2m-1)): the same odd step
    // without forming X(2m) + d X(2m-1), which cancels where d is near -1.
    void apply_odd(const BcdReal& one_plus_d) {
        const BcdReal num_next = one_plus_d * num_prev + num_step;
        const BcdReal den_next = one_plus_d * den_prev + den_step;
        num_prev = num, num = num_next;
        den_prev = den, den = den_next;
    }
    void apply_even(const BcdReal& d) {
        num_step = d * num_prev, den_step = d * den_prev;
        const BcdReal num_next = num + num_step;
        const BcdReal den_next = den + den_step;
        num_prev = num, num = num_next;
        den_prev = den, den = den_next;
    }
    void scale(const BcdReal& factor) {
        num_prev = num_prev * factor, num = num * factor, num_step = num_step * factor;
        den_prev = den_prev * factor, den = den * factor, den_step = den_step * factor;
    }
    // Keeps the values within working range without changing a ratio.
    void rescale() {
        if (wp_abs(num) < kTenToMinus12 || wp_abs(den) < kTenToMinus12) scale(kTenTo12);
        const BcdReal size = wp_abs(num_prev) + wp_abs(num) + wp_abs(den_prev) + wp_abs(den);
        if (size > kTenTo12) scale(kTenToMinus12);
    }
};

// The fraction's value; false when it has not settled within kMaxSteps.
// y = 1 - x serves the fraction in x (z = x) where its odd partial
// denominators cancel.
bool evaluate(Form form, const BcdReal& a, const BcdReal& b, const BcdReal& z, const BcdReal& y, BcdReal& value) {
    const bool cancelling = form == Form::kInX && one_plus_odd_in_x(a, b, BCD_ZERO, y) < kCancellingBelow;
    Recurrence r;
    value = BCD_ONE;
    BcdReal m = BCD_ZERO;
    for (int step = 0; step < kMaxSteps; ++step) {
        if (cancelling) {
            r.apply_odd(one_plus_odd_in_x(a, b, m, y));
            m = m + BCD_ONE;
            r.apply_even(even_term(form, a, b, m, z));
        } else {
            r.apply(odd_term(form, a, b, m, z));
            m = m + BCD_ONE;
            r.apply(even_term(form, a, b, m, z));
        }
        r.rescale();
        const BcdReal previous = value;
        if (!bcd_is_zero(r.den)) value = r.num / r.den;
        const BcdReal change = bcd_is_zero(value) ? BCD_ONE : wp_abs((previous - value) / value);
        if (change < kTolerance) return true;
    }
    return false;
}

}  // namespace

ErrorCode beta_continued_fraction(const BcdReal& a, const BcdReal& b, const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (a > kLargestSmallerShape && b > kLargestSmallerShape) return r = BCD_INVALID, ERR_OUT_OF_BOUNDS;
    const BcdReal d = x * (a + b - kTwo) - (a - BCD_ONE);
    const bool in_x = d < BCD_ZERO;
    BcdReal value;
    if (!evaluate(in_x ? Form::kInX : Form::kInW, a, b, in_x ? x : x / y, y, value))
        return r = BCD_INVALID, ERR_OUT_OF_BOUNDS;
    if (!in_x) value = value / y;
    r = beta_front_factor({a, b, x, &y}, value, a);
    return ERR_NONE;
}

}  // namespace prob_detail
