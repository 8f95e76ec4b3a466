#pragma once
// The straight-line fit behind models 0-5, on data already transformed into
// (u, v) pairs, and the transforms themselves.
#include "stats/reg_fit.h"
#include "stat_pairs.h"

// The columns the six models draw u and v from, each formed once: a value
// outside its function's domain is left invalid.
struct RegColumns {
    const StatPairs* items = nullptr;  // X in first, Y in second
    BcdReal ln_x[STAT_MAX_ITEMS];
    BcdReal ln_y[STAT_MAX_ITEMS];
    BcdReal inverse_x[STAT_MAX_ITEMS];
    bool have_ln_x = false, have_ln_y = false, have_inverse_x = false;
};

// The (u, v) pairs of `model` (0-5). An item whose u or v is not a finite
// number gets both invalid, so that it stays out of every sum of the fit.
void reg_line_data(RegColumns& columns, RegModel model, StatPairs& uv);

// Steps of the fit after the transform: means and squared deviations by
// the two-pass summary, the cross products, then slope, intercept,
// correlation, covariance and the model's a and b. `item_count` is the
// number of items before any was left out.
ErrorCode reg_fit_transformed(const StatPairs& uv, int item_count, RegModel model, RegLineFit& out);
