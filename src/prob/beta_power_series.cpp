// I_x(a, b) = x^a Gamma(a + b)/(Gamma(a) Gamma(b)) (1/a + sum c_n/(a + n)),
// c_1 = (1 - b) x, c_n = c_(n-1) (n - b) x / n: the expansion of
// (1 - t)^(b - 1) under the integral. With b x <= 1 and x <= 0.95 the terms
// fall at least geometrically; an integer b ends the sum exactly.
#include "beta_parts.h"
#include "kernel_constants.h"
#include "wp_ops.h"

namespace prob_detail {

BcdReal beta_power_series(const BcdReal& a, const BcdReal& b, const BcdReal& x) {
    const BcdReal tolerance = kTenToMinus12 / a;
    BcdReal sum = BCD_ONE / a;
    BcdReal n = BCD_ONE;
    BcdReal c = (BCD_ONE - b) * x;
    for (;;) {
        const BcdReal term = c / (a + n);
        sum = sum + term;
        if (!(wp_abs(term) > tolerance)) break;
        n = n + BCD_ONE;
        c = c * (n - b) * x / n;
    }
    return beta_front_factor({a, b, x, nullptr}, sum, BCD_ONE);
}

}  // namespace prob_detail
