/*
 * Keeps two lists of pairs in one array, growing toward each other from its ends. Reads and writes
 * of single elements go through pool_slot, which turns an element number into a slot and rejects
 * one that would run into the other list. The edits settle both counts first, check the room, move
 * or write elements, and store the new count last.
 */
#include "data/data_pool.h"

namespace {

std::uint8_t& count_field(CalcState& state, PoolList list) {
    return list == PoolList::CASH_FLOWS ? state.cf_count : state.stat_count;
}

PoolList other(PoolList list) { return list == PoolList::CASH_FLOWS ? PoolList::STATISTICS : PoolList::CASH_FLOWS; }

// Moves the elements first .. last - 1 by `by` elements (either way), in the
// order that never overwrites an element before it is moved. The caller
// keeps every element touched within the list's room.
void move_elements(CalcState& state, PoolList list, int first, int last, int by) {
    // Inserting at entry 1 of 3 moves elements 2 to 5 up by two, starting with 5 to 7; starting
    // with 2 to 4 would destroy element 4 before it was moved.
    if (by > 0) {
        for (int e = last - 1; e >= first; --e) pool_set(state, list, e + by, pool_get(state, list, e));
    } else {
        for (int e = first; e < last; ++e) pool_set(state, list, e + by, pool_get(state, list, e));
    }
}

// Writes the counts as the pool reads them, so that an edit of a record
// whose counts claimed more than the pool holds leaves them sound.
void settle_counts(CalcState& state) {
    // The cash flows go first because the statistics get what they leave. With 10 pairs and counts
    // of 12 and 3, the result is 10 and 0.
    state.cf_count = static_cast<std::uint8_t>(pool_entries(state, PoolList::CASH_FLOWS));
    state.stat_count = static_cast<std::uint8_t>(pool_entries(state, PoolList::STATISTICS));
}

}  // namespace

int pool_slots(const CalcState& state) {
    const int capacity = state.data_capacity < DATA_AREA_SLOTS ? state.data_capacity : DATA_AREA_SLOTS;
    // Clearing the low bit drops an odd slot, so 101 slots count as 100 and each pair is whole.
    return capacity & ~1;
}

int pool_entries(const CalcState& state, PoolList list) {
    const int pairs = pool_slots(state) / 2;
    const int cash_flows = state.cf_count < pairs ? state.cf_count : pairs;
    if (list == PoolList::CASH_FLOWS) return cash_flows;
    const int left = pairs - cash_flows;
    return state.stat_count < left ? state.stat_count : left;
}

int pool_free_pairs(const CalcState& state) {
    return pool_slots(state) / 2 - pool_entries(state, PoolList::CASH_FLOWS) -
           pool_entries(state, PoolList::STATISTICS);
}

int pool_room(const CalcState& state, PoolList list) {
    return pool_slots(state) - 2 * pool_entries(state, other(list));
}

int pool_slot(const CalcState& state, PoolList list, int element) {
    // The limit is the room, not the list's own count, so a new pair can be written behind the
    // last entry before it is counted.
    if (element < 0 || element >= pool_room(state, list)) return -1;
    // With 100 slots, statistics element 0 is slot 99 and element 1 is slot 98.
    return list == PoolList::CASH_FLOWS ? element : pool_slots(state) - 1 - element;
}

PackedReal pool_get(const CalcState& state, PoolList list, int element) {
    const int slot = pool_slot(state, list, element);
    return slot < 0 ? PACKED_ZERO : state.data_area[slot];
}

bool pool_set(CalcState& state, PoolList list, int element, PackedReal value) {
    const int slot = pool_slot(state, list, element);
    if (slot < 0) return false;
    state.data_area[slot] = value;
    return true;
}

ErrorCode pool_insert(CalcState& state, PoolList list, int entry, PackedReal first, PackedReal second) {
    settle_counts(state);
    const int entries = pool_entries(state, list);
    if (entry < 0 || entry > entries) return ERR_OUT_OF_BOUNDS;
    // One free pair is enough to keep the move and both writes below within the list's room, so
    // their results need no check.
    if (pool_free_pairs(state) < 1) return ERR_INSUFFICIENT_MEMORY;
    move_elements(state, list, 2 * entry, 2 * entries, 2);
    pool_set(state, list, 2 * entry, first);
    pool_set(state, list, 2 * entry + 1, second);
    count_field(state, list) = static_cast<std::uint8_t>(entries + 1);
    return ERR_NONE;
}

bool pool_delete(CalcState& state, PoolList list, int entry) {
    settle_counts(state);
    const int entries = pool_entries(state, list);
    if (entry < 0 || entry >= entries) return false;
    // Deleting the last entry moves nothing. The slots given up keep their old values and merely
    // count as free.
    move_elements(state, list, 2 * entry + 2, 2 * entries, -2);
    count_field(state, list) = static_cast<std::uint8_t>(entries - 1);
    return true;
}

ErrorCode pool_extend(CalcState& state, PoolList list, int entries, PackedReal first, PackedReal second) {
    settle_counts(state);
    const int now = pool_entries(state, list);
    if (entries <= now) return ERR_NONE;
    // The whole growth is checked before the first write, so a list is never extended in part.
    if (entries - now > pool_free_pairs(state)) return ERR_INSUFFICIENT_MEMORY;
    for (int k = now; k < entries; ++k) {
        pool_set(state, list, 2 * k, first);
        pool_set(state, list, 2 * k + 1, second);
    }
    count_field(state, list) = static_cast<std::uint8_t>(entries);
    return ERR_NONE;
}

CashFlowList pool_cash_flows(const CalcState& state) {
    return CashFlowList{state.data_area, pool_entries(state, PoolList::CASH_FLOWS)};
}

StatData pool_statistics(const CalcState& state) {
    // The slot count goes along because this list is counted down from the top slot.
    return statData(state.data_area, pool_slots(state), pool_entries(state, PoolList::STATISTICS));
}
