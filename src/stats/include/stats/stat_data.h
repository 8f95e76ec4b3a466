#pragma once
// The statistics items as the engines read them: pairs in the shared data
// pool, stored from the pool's high end downward. Item k (counted from 0)
// keeps its first value X in slot top - 2k and its second value (Y, or the
// frequency of X) in slot top - 2k - 1, where top = pool_slots - 1. With the
// 100-slot pool, item 0 uses slots 99 and 98 and item 49 slots 1 and 0.
#include "decimal/bcd_real.h"

// The most items a pool holds; the engines size their work buffers by it.
constexpr int STAT_MAX_ITEMS = 50;

struct StatData {
    const PackedReal* pool = nullptr;
    int pool_slots = 0;
    int count = 0;  // 0 .. min(pool_slots / 2, STAT_MAX_ITEMS)
};

// The view the engines take: `count` items of a pool of `pool_slots` slots.
// A count beyond what the pool (or STAT_MAX_ITEMS) can hold is cut to it,
// and a negative one reads as 0.
StatData statData(const PackedReal* pool, int pool_slots, int count);

// Slot numbers of item k's two values, for code that edits the pool.
constexpr int statFirstSlot(int pool_slots, int k) { return pool_slots - 1 - 2 * k; }
constexpr int statSecondSlot(int pool_slots, int k) { return pool_slots - 2 - 2 * k; }

// Item k (0 <= k < data.count), unpacked.
void statItem(const StatData& data, int k, BcdReal& first, BcdReal& second);
