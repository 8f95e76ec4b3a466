// The resets of the applications whose front has no file of its own in
// apps/: their registers to the values a full reset gives them.
#include "resets/application_resets.h"

void reset_memories(CalcState& s) {
    for (PackedReal& m : s.mem) m = PACKED_ZERO;
}
void reset_cash_flows(CalcState& s) {
    s.cf_count = 0;
    s.cf_inv_rate = s.cf_safe_rate = PACKED_ZERO;
    s.cf_per_year = packed_small_int(1);
}
