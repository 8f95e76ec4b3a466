// amortRange: steps through the schedule payment by payment.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "finance/amortization.h"
#include "tvm_wp.h"

namespace {

// Payment numbers stay well inside an int.
constexpr std::int32_t kLastPayment = 999999999;

// Puts the code into balance, principal and interest alike and returns it, so a failed call leaves
// no partial sums behind and each check can leave in one expression.
ErrorCode fail(ErrorCode code, AmortResult& result) {
    tvm_fail(code, result.balance);
    tvm_fail(code, result.principal);
    tvm_fail(code, result.interest);
    return code;
}

bool whole(const BcdReal& x) { return bcd_is_finite(x) && bcd_is_integer(x); }

BcdReal to_decimals(const BcdReal& x, int decimals) {
    BcdReal r;
    bcd_round_digits_or_copy(x, decimals, 0, r);
    return r;
}

}  // namespace

ErrorCode amortRange(const BcdReal& start, const BcdReal& periods, const TvmValues& tvm, bool begin, int decimals,
                     const Interruption& interruption, AmortResult& result) {
    if (const ErrorCode e = tvmCheckInputs(tvm.pyr, tvm.cyr, tvm.iyr); e != ERR_NONE) return fail(e, result);
    BcdReal i;
    if (const ErrorCode e = tvmPeriodicRate(tvm.iyr, tvm.pyr, tvm.cyr, i); e != ERR_NONE) return fail(e, result);
    // Zero periods is accepted: the loop then stops before the first payment of the range, so
    // principal and interest stay 0 and the balance is the one after payment start - 1.
    if (!whole(start) || !whole(periods) || bcd_less(start, BCD_ONE) || periods.kind == KIND_NEGATIVE)
        return fail(ERR_INVALID_N, result);
    BcdReal last;
    bcd_from_int(kLastPayment, last);
    // The last payment number is start + periods - 1, tested in decimal before the conversion to
    // int. It keeps first + count at or below 1000000000, which a 32-bit int holds.
    if (bcd_less(last, wp_sub(wp_add(start, periods), BCD_ONE))) return fail(ERR_INVALID_N, result);
    if (!bcd_is_finite(tvm.pv) || !bcd_is_finite(tvm.pmt)) return fail(ERR_INVALID_INPUT, result);

    const int first = bcd_to_int(start);
    const int count = bcd_to_int(periods);
    const bool paying = tvm.pmt.kind == KIND_NEGATIVE;
    const BcdReal payment = to_decimals(tvm.pmt, decimals);
    BcdReal balance = to_decimals(tvm.pv, decimals);
    BcdReal principal = BCD_ZERO;
    BcdReal interest = BCD_ZERO;
    // Starts at payment 1 even for a later range, because the balance depends on the rounding of
    // each earlier interest amount. For start 3 and periods 2, k runs from 1 to 4 and only 3 and 4
    // enter the sums.
    for (int k = 1; k < first + count; ++k) {
        if (interruption.stop_requested(k)) return fail(ERR_USER_ABORT, result);
        // In Begin mode the first payment falls before any interest accrues.
        BcdReal accrued = BCD_ZERO;
        if (!(begin && k == 1)) accrued = to_decimals(wp_mul(balance, i), decimals);
        // The payment carries its cash-flow sign. A balance of 1000 at i = 0.01 with payment -100
        // accrues 10, so repaid is -90 and the new balance 910.
        const BcdReal repaid = wp_add(payment, accrued);
        balance = wp_add(balance, repaid);
        if (k >= first) {
            principal = wp_add(principal, repaid);
            // Interest is reported with the sign of the payment, whatever the sign of the balance:
            // in the example above it adds -10.
            BcdReal signed_interest = accrued;
            bcd_abs(signed_interest);
            if (paying) bcd_negate(signed_interest, signed_interest);
            interest = wp_add(interest, signed_interest);
        }
    }
    bcd_round12(ERR_NONE, balance);
    bcd_round12(ERR_NONE, principal);
    bcd_round12(ERR_NONE, interest);
    result = {balance, principal, interest};
    return ERR_NONE;
}
