#include "beta_parts.h"
#include "kernel_constants.h"
#include "prob/gamma.h"
#include "stirling.h"
#include "wp_ops.h"

namespace prob_detail {

namespace {

// From here on (a + b) the logarithms of Gamma(a + b), Gamma(a) and
// Gamma(b) are so large that their 15 digits leave too few for the small
// difference they form; the factor is then built from Stirling's formula
// with the large terms cancelled by hand.
constexpr BcdReal kLargeShapes = bcd_literal("1000");
constexpr BcdReal kTwoPi = bcd_literal("6.28318530717959");

BcdReal gamma_of(const BcdReal& x) {
    BcdReal r;
    gamma_function(x, r);
    return r;
}
BcdReal log_gamma_of(const BcdReal& x) {
    BcdReal r;
    log_gamma(x, r);
    return r;
}
BcdReal ln1p(const BcdReal& x) {
    BcdReal r;
    bcd_ln1p(x, r);
    return r;
}

// ln(x^a y^b Gamma(a + b)/(Gamma(a) Gamma(b))) for large a + b. With
// s = a + b, Stirling's formula turns it into
//   1/2 ln(a b/(2 pi s)) + mu(s) - mu(a) - mu(b) + a ln(x s/a) + b ln(y s/b),
// and with x s/a = 1 + u, y s/b = 1 + v, a u + b v = 0, the last two terms
// are -(a g(u) + b g(v)), g(t) = t - ln(1 + t): small near the peak of the
// integrand x = a/s, where they used to be a difference of huge numbers.
// u and v come from the smaller of x and y, which holds more absolute
// digits. Without y (the power series) the term of y is b ln(s/b).
BcdReal log_front_large(const FrontFactor& f) {
    const BcdReal& a = f.a;
    const BcdReal& b = f.b;
    const BcdReal s = a + b;
    const BcdReal base =
        wp_half(wp_ln(a * b / (kTwoPi * s))) + stirling_remainder(s) - stirling_remainder(a) - stirling_remainder(b);
    if (!f.y) return base + a * (wp_ln(f.x) + ln1p(b / a)) + b * ln1p(a / b);
    const BcdReal& x = f.x;
    const BcdReal& y = *f.y;
    const BcdReal x_scaled = x * s / a, y_scaled = y * s / b;
    BcdReal u, v;
    if (x <= y) {
        u = (x * s - a) / a;
        v = -(u * a / b);
    } else {
        v = (y * s - b) / b;
        u = -(v * b / a);
    }
    return base - (a * log1p_gap(u, x_scaled) + b * log1p_gap(v, y_scaled));
}

}  // namespace

BcdReal beta_front_factor(const FrontFactor& f, const BcdReal& value, const BcdReal& divisor) {
    const BcdReal sum = f.a + f.b;
    if (sum >= kLargeShapes) {
        const BcdReal g = log_front_large(f) + wp_ln(value / divisor);
        return g < kUnderflowLimit ? BCD_ZERO : wp_exp(g);
    }
    const BcdReal a_ln_x = f.a * wp_ln(f.x);
    const BcdReal b_ln_y = f.y ? f.b * wp_ln(*f.y) : BCD_ZERO;
    if (sum < kGammaOverflowLimit && wp_abs(a_ln_x) < kFrontFactorLimit && wp_abs(b_ln_y) < kFrontFactorLimit) {
        BcdReal powers = wp_pow(f.x, f.a);
        if (f.y) powers = powers * wp_pow(*f.y, f.b);
        return powers * gamma_of(sum) / (divisor * gamma_of(f.a) * gamma_of(f.b)) * value;
    }
    const BcdReal g =
        log_gamma_of(sum) + a_ln_x + b_ln_y + wp_ln(value / divisor) - log_gamma_of(f.a) - log_gamma_of(f.b);
    return g < kUnderflowLimit ? BCD_ZERO : wp_exp(g);
}

}  // namespace prob_detail
