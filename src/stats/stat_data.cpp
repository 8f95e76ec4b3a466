/*
 * Bounds a view of packed items to its pool and to STAT_MAX_ITEMS, then unpacks it into pairs.
 */
#include "stats/stat_data.h"

#include "stat_pairs.h"

StatData statData(const PackedReal* pool, int pool_slots, int count) {
    if (pool == nullptr || pool_slots < 0) pool_slots = 0;
    // An item takes two slots, so 7 slots hold 3 items; a null pool holds none.
    int limit = pool_slots / 2;
    if (limit > STAT_MAX_ITEMS) limit = STAT_MAX_ITEMS;
    if (count > limit) count = limit;
    if (count < 0) count = 0;
    return StatData{pool, pool_slots, count};
}

// Does not check k, which must lie in 0..count-1.
void statItem(const StatData& data, int k, BcdReal& first, BcdReal& second) {
    first = bcd_unpack(data.pool[statFirstSlot(data.pool_slots, k)]);
    second = bcd_unpack(data.pool[statSecondSlot(data.pool_slots, k)]);
}

void stat_unpack(const StatData& data, StatPairs& out) {
    // a view built by hand is held to the buffer's size all the same
    const StatData view = statData(data.pool, data.pool_slots, data.count);
    out.count = view.count;
    for (int k = 0; k < view.count; ++k) statItem(view, k, out.first[k], out.second[k]);
}
