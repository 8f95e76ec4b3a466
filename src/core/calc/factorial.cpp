// x! = Gamma(x + 1): whole numbers multiplied out, other values through the
// Gamma function.
#include "calc/factorial.h"

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_factorial.h"
#include "decimal/bcd_status.h"
#include "prob/gamma.h"

namespace {

// 253.119055437: the largest x whose factorial stays below 10^500.
constexpr BcdReal FACTORIAL_LIMIT{KIND_POSITIVE, 2, 0x55437000u, 0x02531190u};
constexpr BcdReal MINUS_253{KIND_NEGATIVE, 2, 0, 0x02530000u};
constexpr BcdReal SEVEN{KIND_POSITIVE, 0, 0, 0x07000000u};

// Gamma(x + 1) for a value that is no whole number, inside the range. The
// argument is first moved up to 6 or more, x! = (x + k)! / ((x + 1)(x + 2)
// ... (x + k)) with k = IP(7 - x), so that the Gamma function sees a
// positive argument, which also takes the negative values through it.
ErrorCode non_integer_factorial(const BcdReal& x, BcdReal& r) {
    BcdReal k_real;
    ErrorCode st = bcd_sub_wp(SEVEN, x, k_real);
    bcd_int_part(k_real, k_real);
    const int k = bcd_is_negative(k_real) || bcd_is_zero(k_real) ? 0 : bcd_to_int(k_real);

    BcdReal argument, divisor = BCD_ONE, factor = x;
    st = status_chain(st, bcd_add_wp(x, k > 0 ? k_real : BCD_ZERO, argument));
    for (int i = 0; i < k; ++i) {
        st = status_chain(st, bcd_add_wp(factor, BCD_ONE, factor));
        st = status_chain(st, bcd_mul_wp(divisor, factor, divisor));
    }
    st = status_chain(st, bcd_add_wp(argument, BCD_ONE, argument));
    st = status_chain(st, gamma_function(argument, r));
    if (k > 0) st = status_chain(st, bcd_div_wp(r, divisor, r));
    return bcd_round12(st, r);
}

}  // namespace

ErrorCode factorial(const BcdReal& x, BcdReal& r) {
    BcdReal v = x;
    if (v.kind == KIND_DATE) v.kind = KIND_POSITIVE;
    if (!bcd_is_finite(v) || bcd_is_integer(v) || bcd_less(FACTORIAL_LIMIT, v) || bcd_less(v, MINUS_253))
        return bcd_factorial(x, r);
    return non_integer_factorial(v, r);
}
