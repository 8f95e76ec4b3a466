#pragma once
// Descriptive statistics of one column of the items: count, sums, mean,
// deviations. Every deviation is taken from the mean in a second pass over
// the data (never from a running sum of squares), so data far from zero with
// a small spread keep their digits.
#include "stats/stat_data.h"
#include "stats/stat_result.h"

// Which value of an item is summarized.
enum StatColumn : int {
    STAT_COLUMN_SECOND = 0,  // the second value, Y
    STAT_COLUMN_X = 1,  // the first value, X
    STAT_COLUMN_X_BY_FREQUENCY = 2,  // X counted as often as the second value says
    STAT_COLUMN_XY = 3,  // the product X * Y
};

// Bits of the `wanted` mask: one per output of StatSummary.
enum StatWanted : unsigned {
    STAT_WANT_COUNT = 1u << 0,
    STAT_WANT_SUM = 1u << 1,
    STAT_WANT_SUM_SQUARES = 1u << 2,
    STAT_WANT_MEAN = 1u << 3,
    STAT_WANT_SSD = 1u << 4,
    STAT_WANT_POP_VARIANCE = 1u << 5,
    STAT_WANT_POP_SD = 1u << 6,
    STAT_WANT_SAMPLE_VARIANCE = 1u << 7,
    STAT_WANT_SAMPLE_SD = 1u << 8,
    STAT_WANT_STD_ERROR = 1u << 9,
    STAT_WANT_ALL = (1u << 10) - 1,
};

// Results in working precision (15 digits); storing them rounds them.
struct StatSummary {
    StatResult count;  // n: the items used, or the sum of their frequencies
    StatResult sum;  // sum of q
    StatResult sum_squares;  // sum of q^2
    StatResult mean;  // sum / n
    StatResult ssd;  // sum of (mean - q)^2, net of the mean's own rounding
    StatResult pop_variance;  // ssd / n
    StatResult pop_sd;
    StatResult sample_variance;  // ssd / (n - 1)
    StatResult sample_sd;
    StatResult std_error;  // sample_sd / sqrt(n)
};

// Summarizes column q of the items. An item is used when its X is a finite
// number and, except for STAT_COLUMN_X, its second value is one too. With
// STAT_COLUMN_X_BY_FREQUENCY every used item's frequency must be a positive
// integer, else every output fails with ERR_INVALID_INPUT. No used item:
// every output fails with ERR_INSUFFICIENT_DATA; n = 1: the sample outputs
// fail with ERR_INSUFFICIENT_DATA and the others are still given.
// Only the outputs named in `wanted` are written. Returns the first failure
// among them, or ERR_NONE.
ErrorCode statSummary(const StatData& data, StatColumn column, unsigned wanted, StatSummary& out);
