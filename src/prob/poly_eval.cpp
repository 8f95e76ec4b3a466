/*
 * Evaluates polynomials by Horner's scheme, with coefficients running from the highest power down.
 */
#include "prob/poly_eval.h"

#include "wp_ops.h"

using namespace prob_detail;

void poly_eval(const BcdReal& x, std::span<const BcdReal> c, BcdReal& r) {
    BcdReal sum = c.empty() ? BCD_ZERO : c[0];
    for (std::size_t i = 1; i < c.size(); ++i) sum = sum * x + c[i];
    r = sum;
}

// The leading 1 is implied: coefficients {b, c} give x^2 + b x + c.
void poly_eval_monic(const BcdReal& x, std::span<const BcdReal> c, BcdReal& r) {
    BcdReal sum = BCD_ONE;
    for (const BcdReal& coefficient : c) sum = sum * x + coefficient;
    r = sum;
}
