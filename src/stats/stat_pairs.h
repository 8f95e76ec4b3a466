#pragma once
// The items unpacked into a fixed buffer, the form every engine computes on;
// regressions fill one with transformed values instead.
#include "stats/stat_data.h"
#include "stats/stat_summary.h"

struct StatPairs {
    BcdReal first[STAT_MAX_ITEMS];
    BcdReal second[STAT_MAX_ITEMS];
    int count = 0;
};

void stat_unpack(const StatData& data, StatPairs& out);

// statSummary on unpacked items.
ErrorCode summary_of_pairs(const StatPairs& items, StatColumn column, unsigned wanted, StatSummary& out);
