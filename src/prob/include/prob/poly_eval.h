#pragma once
// Polynomials with decimal coefficients, evaluated by Horner's rule in
// working precision (15 digits, unrounded). The coefficient list runs from
// the highest power down, so a table of n + 1 coefficients is a polynomial
// of degree n.
#include <span>

#include "decimal/bcd_real.h"

// c[0]*x^n + c[1]*x^(n-1) + ... + c[n], with n = c.size() - 1.
void poly_eval(const BcdReal& x, std::span<const BcdReal> c, BcdReal& r);

// x^n + c[0]*x^(n-1) + ... + c[n-1], with n = c.size(): the leading
// coefficient 1 is implied.
void poly_eval_monic(const BcdReal& x, std::span<const BcdReal> c, BcdReal& r);
