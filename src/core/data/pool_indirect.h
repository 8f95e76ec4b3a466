#pragma once
// RCL and STO of a list's element through Mem 0, the list key following the
// prefix: the element number is the integer part of Mem 0, counted from the
// list's own end. A number that is negative, not finite, or beyond the room
// the other list leaves gives ERR_INSUFFICIENT_DATA. An element beyond the
// list first extends it with new entries (new_first, new_second) up to the
// one that holds it, for RCL as for STO. STO stores the shown value as it
// stands (a value that is not finite is not stored); RCL recalls the element
// as RCL of a memory does.
#include "data/data_pool.h"

void pool_indirect(CalcState& state, PoolList list, PackedReal new_first, PackedReal new_second);
