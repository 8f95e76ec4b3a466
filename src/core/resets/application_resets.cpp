// The resets of the applications whose front has no file of its own in
// apps/: their registers to the values a full reset gives them.
#include "resets/application_resets.h"

void reset_memories(CalcState& s) {
    for (PackedReal& m : s.mem) m = PACKED_ZERO;
}
