// Sign operations. A date stops being a date once its sign is touched.
#include "bcd_add_special.h"
#include "decimal/bcd_arith.h"

ErrorCode bcd_negate(const BcdReal& x, BcdReal& r) {
    r = x;
    r.kind = bcd::plain_kind(r.kind);
    // Zero stays positive: there is no negative zero.
    if (!(bcd::is_finite_kind(r.kind) && r.hi == 0)) r.kind = bcd::negated_kind(r.kind);
    return ERR_NONE;
}

void bcd_abs(BcdReal& x) {
    if (x.kind == KIND_DATE || x.kind == KIND_NEGATIVE) x.kind = KIND_POSITIVE;
    else if (x.kind == KIND_MINUS_INF) x.kind = KIND_PLUS_INF;
}
