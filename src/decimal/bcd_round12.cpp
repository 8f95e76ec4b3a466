/*
 * Normalizes or rounds a value in place through the shared finishing helpers, passing the caller's
 * status along; non-finite values and their status stay unchanged.
 */
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

ErrorCode bcd_normalize(ErrorCode status, BcdReal& x) {
    if (!bcd::is_finite_kind(x.kind)) return status;
    return bcd::finish_normalize(status, x.kind, bcd_mantissa(x), x.exponent, x);
}

ErrorCode bcd_round12(ErrorCode status, BcdReal& x) {
    if (!bcd::is_finite_kind(x.kind)) return status;
    bcd::Raw v{x.kind, x.exponent, bcd::load_m(x)};
    status = bcd::round12_raw(status, v);
    bcd::write(x, v);
    return status;
}
