#pragma once
// The five-number summary of one column: minimum, first quartile, median,
// third quartile, maximum. Quartiles are medians of the halves: with c =
// floor(count / 2) the lower half is positions [0, c) and the upper half
// [c, count) for an even count or [c + 1, count) for an odd one (a single
// value is both halves), so the median of an odd count belongs to neither.
#include "stats/stat_summary.h"

struct StatQuartiles {
    BcdReal min, q1, median, q3, max;  // rounded to 12 digits
};

// Sorts the finite values of the column (items whose value cannot be formed
// are left out) and reads the summary off the sorted list; a median of an
// even length is the mean of its two middle values. With
// STAT_COLUMN_X_BY_FREQUENCY the list holds each X as often as its
// frequency says; every frequency must be an integer from 1 to 2^31 - 2,
// else ERR_INVALID_INPUT. No value: ERR_INSUFFICIENT_DATA. On failure every
// output is an invalid value carrying the code. Allocates nothing: the sort
// works in buffers of STAT_MAX_ITEMS entries.
ErrorCode statQuartiles(const StatData& data, StatColumn column, StatQuartiles& out);
