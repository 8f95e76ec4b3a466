#include "decimal/bcd_arith.h"
#include "decimal/bcd_finish.h"

ErrorCode bcd_normalize(ErrorCode status, BcdReal& x) {
    if (!bcd::is_finite_kind(x.kind)) return status;
    return bcd::finish_normalize(status, x.kind, bcd_mantissa(x), x.exponent, x);
}

ErrorCode bcd_round12(ErrorCode status, BcdReal& x) {
    if (!bcd::is_finite_kind(x.kind)) return status;
    return bcd::finish_round12(status, x.kind, bcd_mantissa(x), x.exponent, x);
}
