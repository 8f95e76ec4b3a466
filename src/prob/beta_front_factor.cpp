#include "beta_parts.h"
#include "kernel_constants.h"
#include "prob/gamma.h"
#include "wp_ops.h"

namespace prob_detail {

namespace {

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

}  // namespace

BcdReal beta_front_factor(const FrontFactor& f, const BcdReal& value, const BcdReal& divisor) {
    const BcdReal sum = f.a + f.b;
    const BcdReal a_ln_x = f.a * wp_ln(f.x);
    const BcdReal b_ln_y = f.y ? f.b * wp_ln(*f.y) : BCD_ZERO;
    if (sum < kGammaOverflowLimit && wp_abs(a_ln_x) < kFrontFactorLimit && wp_abs(b_ln_y) < kFrontFactorLimit) {
        BcdReal powers = wp_pow(f.x, f.a);
        if (f.y) powers = powers * wp_pow(*f.y, f.b);
        return powers * gamma_of(sum) / (divisor * gamma_of(f.a) * gamma_of(f.b)) * value;
    }
    const BcdReal g = log_gamma_of(sum) + a_ln_x + b_ln_y + wp_ln(value / divisor) - log_gamma_of(f.a) -
                      log_gamma_of(f.b);
    return g < kUnderflowLimit ? BCD_ZERO : wp_exp(g);
}

}  // namespace prob_detail
