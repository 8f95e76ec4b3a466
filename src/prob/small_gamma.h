#pragma once
// Gamma near 0, shared by Gamma and ln Gamma: 1/Gamma(1 + t) is a power
// series in t, so Gamma(t) = 1/(t * G1(t)) keeps full precision where the
// pole at 0 would ruin a recurrence.
#include <array>

#include "bcd_literal.h"
#include "prob/poly_eval.h"
#include "wp_ops.h"

namespace prob_detail {

// 1/Gamma(1 + t) for 0 <= t <= 1/32, highest power first.
inline constexpr std::array kG1 = {
    bcd_literal("-0.00119394505138151"), bcd_literal("0.00722059947803691"), bcd_literal("-0.00962202336040627"),
    bcd_literal("-0.0421977336070592"),  bcd_literal("0.166538611372081"),   bcd_literal("-0.0420026350340334"),
    bcd_literal("-0.655878071520254"),   bcd_literal("0.577215664901533"),   bcd_literal("1"),
};

// t * G1(t) = 1/Gamma(t).
inline BcdReal reciprocal_gamma_small(const BcdReal& t) {
    BcdReal series;
    poly_eval(t, kG1, series);
    return t * series;
}

}  // namespace prob_detail
