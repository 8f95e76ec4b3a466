// The values are sorted through an index array (quicksort, middle element
// as pivot, recursing into the left part and looping on the right, so the
// recursion stays shallow in practice); with frequencies each value stands
// for a run of equal positions in the expanded list, found through running
// totals.
#include "stats/stat_quartiles.h"

#include <cstdint>

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "stat_pairs.h"

namespace {

constexpr std::int32_t FREQUENCY_LIMIT = 2147483647;  // frequencies stay below it

struct SortedColumn {
    BcdReal value[STAT_MAX_ITEMS];
    std::int64_t weight[STAT_MAX_ITEMS];
    int order[STAT_MAX_ITEMS];  // indices into value, ascending by value
    std::int64_t end[STAT_MAX_ITEMS];  // running totals of weight in sorted order
    int count = 0;  // values held
    std::int64_t positions = 0;  // length of the expanded list
};

bool valid_frequency(const BcdReal& f) {
    if (!bcd_is_finite(f) || !bcd_is_integer(f) || f.kind == KIND_NEGATIVE || bcd_is_zero(f)) return false;
    BcdReal limit;
    bcd_from_int(FREQUENCY_LIMIT, limit);
    return bcd_less(f, limit);
}

void sort_indices(const BcdReal* value, int* order, int lo, int hi) {
    while (lo < hi) {
        const BcdReal pivot = value[order[lo + (hi - lo) / 2]];
        int i = lo, j = hi;
        while (i <= j) {
            while (bcd_less(value[order[i]], pivot)) ++i;
            while (bcd_less(pivot, value[order[j]])) --j;
            if (i <= j) {
                const int t = order[i];
                order[i] = order[j];
                order[j] = t;
                ++i;
                --j;
            }
        }
        if (lo < j) sort_indices(value, order, lo, j);
        lo = i;
    }
}

const BcdReal& value_at(const SortedColumn& s, std::int64_t position) {
    int lo = 0, hi = s.count - 1;  // the first run whose end lies beyond position
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (s.end[mid] > position) hi = mid;
        else lo = mid + 1;
    }
    return s.value[s.order[lo]];
}

// Median of the positions [a, b): the middle value, or the mean of the two.
void median_of(const SortedColumn& s, std::int64_t a, std::int64_t b, BcdReal& r) {
    const std::int64_t c = a + (b - a) / 2;
    if ((b - a) % 2 != 0) {
        r = value_at(s, c);
        bcd_round12(ERR_NONE, r);
        return;
    }
    ErrorCode status = bcd_add_wp(value_at(s, c - 1), value_at(s, c), r);
    if (bcd_half(r, r) == ERR_INEXACT) status = ERR_INEXACT;
    bcd_round12(status, r);
}

// Collects the column's finite values (with their frequencies); returns
// ERR_INVALID_INPUT for a bad frequency.
ErrorCode collect(const StatPairs& items, StatColumn column, SortedColumn& s) {
    const bool weighted = column == STAT_COLUMN_X_BY_FREQUENCY;
    if (weighted)
        for (int k = 0; k < items.count; ++k)
            if (!valid_frequency(items.second[k])) return ERR_INVALID_INPUT;
    for (int k = 0; k < items.count; ++k) {
        const BcdReal& x = items.first[k];
        const BcdReal& y = items.second[k];
        BcdReal& q = s.value[s.count];
        switch (column) {
            case STAT_COLUMN_SECOND: q = y; break;
            case STAT_COLUMN_XY:
                if (!bcd_is_finite(x) || !bcd_is_finite(y)) continue;
                bcd_mul_wp(x, y, q);
                break;
            case STAT_COLUMN_X:
            case STAT_COLUMN_X_BY_FREQUENCY: q = x; break;
        }
        if (!bcd_is_finite(q)) continue;
        s.weight[s.count] = weighted ? bcd_to_int(y) : 1;
        s.order[s.count] = s.count;
        ++s.count;
    }
    return ERR_NONE;
}

void fail(StatQuartiles& out, ErrorCode code) {
    out.min = out.q1 = out.median = out.q3 = out.max = statInvalidCarrying(code);
}

}  // namespace

ErrorCode statQuartiles(const StatData& data, StatColumn column, StatQuartiles& out) {
    if (column < STAT_COLUMN_SECOND || column > STAT_COLUMN_XY) {
        fail(out, ERR_INVALID_INPUT);
        return ERR_INVALID_INPUT;
    }
    StatPairs items;
    stat_unpack(data, items);
    SortedColumn s;
    if (const ErrorCode e = collect(items, column, s); e != ERR_NONE) {
        fail(out, e);
        return e;
    }
    if (s.count == 0) {
        fail(out, ERR_INSUFFICIENT_DATA);
        return ERR_INSUFFICIENT_DATA;
    }
    sort_indices(s.value, s.order, 0, s.count - 1);
    for (int i = 0; i < s.count; ++i) {
        s.positions += s.weight[s.order[i]];
        s.end[i] = s.positions;
    }
    const std::int64_t count = s.positions;
    const std::int64_t c = count / 2;
    median_of(s, 0, 1, out.min);
    median_of(s, count - 1, count, out.max);
    median_of(s, 0, count, out.median);
    if (count == 1) {
        out.q1 = out.q3 = out.median;
    } else {
        median_of(s, 0, c, out.q1);
        median_of(s, count % 2 == 0 ? c : c + 1, count, out.q3);
    }
    return ERR_NONE;
}
