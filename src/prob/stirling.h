#pragma once
// Stirling's formula split into the parts that large-parameter front
// factors need: ln Gamma(z) = (z - 1/2) ln z - z + 1/2 ln(2 pi) + mu(z). The
// first three terms of a ratio of Gammas cancel algebraically, so a ratio
// formed from mu and from t - ln(1 + t) keeps its digits where differences
// of ln Gamma values of 1E7 or more would keep none.
#include "decimal/bcd_real.h"

namespace prob_detail {

// L1(1/z^2)/z, the correction series of Stirling's formula, for z >= 13.
BcdReal stirling_series(const BcdReal& z);

// mu(z) for any z > 0: the series from 13 up (at every size, so that
// differences of mu stay exact to their last digits), below 13 ln Gamma(z)
// less the other three terms, all of them small there.
BcdReal stirling_remainder(const BcdReal& z);

// t - ln(1 + t) >= 0 for t > -1, with one_plus_t = 1 + t as the caller
// formed it (more accurately than 1 + t can be, near t = -1). Near 0 by its
// power series, so that its relative error stays at the working precision.
BcdReal log1p_gap(const BcdReal& t, const BcdReal& one_plus_t);

}  // namespace prob_detail
