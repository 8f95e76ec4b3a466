#include "data/pool_indirect.h"

#include "calc/evaluation.h"
#include "decimal/bcd_convert.h"

void pool_indirect(CalcState& state, PoolList list, PackedReal new_first, PackedReal new_second) {
    const BcdReal number = bcd_unpack(state.mem[0]);
    // bcd_to_int cuts toward zero and saturates, so a huge number is beyond the room.
    const int element = bcd_is_finite(number) ? bcd_to_int(number) : -1;
    if (element < 0 || element >= pool_room(state, list)) {
        state.error = ERR_INSUFFICIENT_DATA;
        return;
    }
    const bool store = !flag_test(state, FLAG_RCL);
    PackedReal x = PACKED_ZERO;
    if (store) {
        x = display_value(state, false);
        if (!bcd_is_finite(bcd_unpack(x))) return;
    }
    // Within the room the extension always fits.
    pool_extend(state, list, element / 2 + 1, new_first, new_second);
    if (store) pool_set(state, list, element, x);
    else recall_value(state, pool_get(state, list, element));
}
