/*
 * Splits the counter's fraction into final value and step, counts, and compares whole parts to
 * decide the skip. With 9.01002, fraction x 1000 is 10.02, so the final value is 10 and the step
 * 2; ISG stores 11.01002 and skips, since 10 < 11.
 */
#include "programs/loop_counter.h"

#include "core/calc_state.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_status.h"

bool loop_counter_step(CalcState& state, int d, bool increment) {
    if (d < 0 || d >= MEMORY_COUNT) return false;
    const BcdReal memory = bcd_unpack(state.mem[d]);
    if (!bcd_is_finite(memory)) return false;
    constexpr BcdReal THOUSAND{KIND_POSITIVE, 3, 0, 0x01000000u};
    constexpr BcdReal HUNDRED{KIND_POSITIVE, 2, 0, 0x01000000u};

    // f = |fraction| x 1000; fff its integer part; ii the first two digits of
    // its fraction, 1 when they are 00.
    BcdReal fraction, f, final_value, rest, ii;
    ErrorCode status = bcd_frac_part(memory, fraction);
    // The sign belongs to the count alone: a negative counter still has a positive final value and
    // step.
    bcd_abs(fraction);
    status = status_chain(status, bcd_mul(fraction, THOUSAND, f));
    status = status_chain(status, bcd_int_part(f, final_value));
    status = status_chain(status, bcd_frac_part(f, rest));
    status = status_chain(status, bcd_mul(rest, HUNDRED, rest));
    status = status_chain(status, bcd_int_part(rest, ii));
    if (bcd_is_zero(ii)) ii = BCD_ONE;

    BcdReal counted, count;
    status = status_chain(status, increment ? bcd_add(memory, ii, counted) : bcd_sub(memory, ii, counted));
    // Only the whole part is compared; otherwise 10.01002 would already count as past 10.
    status = status_chain(status, bcd_int_part(counted, count));
    if (error_is_failure(status) || !bcd_is_finite(counted)) {
        state.error = error_is_failure(status) ? status : ERR_INF_RESULT;
        return false;
    }
    state.mem[d] = bcd_pack(counted);
    return increment ? bcd_less(final_value, count) : bcd_less_equal(count, final_value);
}
