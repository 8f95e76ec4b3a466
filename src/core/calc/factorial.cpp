// x! = Gamma(x + 1) as the ! key takes it: a date counts as the plain
// number it shows.
#include "calc/factorial.h"

#include "decimal/bcd_factorial.h"

ErrorCode factorial(const BcdReal& x, BcdReal& r) {
    BcdReal v = x;
    if (v.kind == KIND_DATE) v.kind = KIND_POSITIVE;
    return bcd_factorial(v, r);
}
