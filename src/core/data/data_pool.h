#pragma once
// The data pool: the record's data_area, shared by two lists of pairs. The
// cash-flow groups grow from slot 0 upward, the statistics items from the
// top slot downward, and whatever lies between them is free.
//
// Each list is addressed by element numbers counted from its own end:
// element e is field e % 2 of entry e / 2. For the cash flows element e is
// slot e (amount, then count); for the statistics it is slot top - e (X,
// then the second value), where top is the pool's last slot.
//
// Every operation keeps within data_area whatever the record holds: the
// pool's size is data_capacity cut to DATA_AREA_SLOTS (and to an even
// number), a count beyond the room is read as the room, and an edit writes
// both counts back as the pool reads them.
#include <cstdint>

#include "core/calc_state.h"
#include "finance/cashflow.h"
#include "stats/stat_data.h"

enum class PoolList : std::uint8_t {
    CASH_FLOWS,  // from slot 0 upward
    STATISTICS,  // from the top slot downward
};

// Slots the pool has: data_capacity, at most DATA_AREA_SLOTS, even.
int pool_slots(const CalcState& state);
// Entries of a list as the pool holds them: the cash flows' count cut to the
// pool, the statistics' count cut to what the cash flows leave.
int pool_entries(const CalcState& state, PoolList list);
// Pairs used by neither list.
int pool_free_pairs(const CalcState& state);
// Elements a list may reach: the slots the other list leaves it.
int pool_room(const CalcState& state, PoolList list);

// The slot of a list's element, or -1 when the element lies beyond the
// list's room (or is negative).
int pool_slot(const CalcState& state, PoolList list, int element);
// An element's value; an element beyond the room reads as zero.
PackedReal pool_get(const CalcState& state, PoolList list, int element);
// Writes an element within the list's room (the list's count is not
// changed); false, with nothing written, beyond it.
bool pool_set(CalcState& state, PoolList list, int element, PackedReal value);

// Inserts the pair (first, second) as entry `entry` (0 .. entries), moving
// the entries from there on one pair away from the list's end.
// ERR_INSUFFICIENT_MEMORY, with nothing changed, when no pair is free;
// ERR_OUT_OF_BOUNDS for an entry outside 0 .. entries.
ErrorCode pool_insert(CalcState& state, PoolList list, int entry, PackedReal first, PackedReal second);
// Removes entry `entry` (0 .. entries - 1), closing the gap; false when there
// is no such entry.
bool pool_delete(CalcState& state, PoolList list, int entry);
// Grows the list to `entries` entries, appending copies of (first, second);
// a list already that long is left alone. ERR_INSUFFICIENT_MEMORY, with
// nothing changed, when the room does not hold them.
ErrorCode pool_extend(CalcState& state, PoolList list, int entries, PackedReal first, PackedReal second);

// The lists as the engines read them.
CashFlowList pool_cash_flows(const CalcState& state);
StatData pool_statistics(const CalcState& state);
