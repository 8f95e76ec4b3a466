#pragma once
// Least-squares fits of the regression models on "2 Vars" items.
#include "stats/reg_model.h"
#include "stats/stat_data.h"
#include "stats/stat_result.h"

// All values rounded to 12 digits.
struct RegLineFit {
    StatResult slope;  // s of v = s*u + t
    StatResult intercept;  // t
    StatResult a;
    StatResult b;
    StatResult correlation;
    StatResult covariance;
};

// Fits model 0-5. An item takes part when its u and v (see reg_model.h) are
// both finite numbers: an X or Y outside a model's domain (ln of a value
// <= 0, 1/0) leaves the item out of every sum. Failures:
// - fewer than 2 items, or fewer than 2 taking part: every output fails with
//   ERR_INSUFFICIENT_DATA;
// - all u equal: slope, intercept, a and b fail with ERR_INSUFFICIENT_DATA
//   while correlation and covariance are given (0/0 correlation reads 1);
// - model outside 0-5: every output fails with ERR_INVALID_INPUT.
// Returns the first failure among the outputs, or ERR_NONE.
ErrorCode regFitLine(const StatData& data, RegModel model, RegLineFit& out);

// The best fit: fits models 0-5 and makes `model` the first one whose fit
// succeeds with the strictly largest absolute correlation (as rounded to 12
// digits); `fit` receives that fit. When no fit succeeds, `model` and `fit`
// are left as they were and the failure of model 0's fit is returned.
ErrorCode regBestFit(const StatData& data, RegModel& model, RegLineFit& fit);

// Quadratic least squares through the normal equations, solved by Gaussian
// elimination with partial pivoting. Items whose X or Y is not a finite
// number are left out. Fewer than 3 items: ERR_INVALID_INPUT; fewer than 3
// distinct X values (the normal equations are singular) or a failed
// division: ERR_NO_SOLUTION. a, b, c are rounded to 12 digits; on failure
// each is an invalid value carrying the code.
ErrorCode regFitQuadratic(const StatData& data, RegCoefficients& out);
