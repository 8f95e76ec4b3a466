#pragma once
// Amortization: the payments Start ... Start + Nb Periods - 1 of the loan
// that the TVM registers describe, split into principal and interest, with
// the balance after the last of them. Payment, starting balance and every
// interest amount are rounded to the display's fixed decimals.
#include "decimal/bcd_real.h"
#include "decimal/interruption.h"
#include "finance/tvm.h"

struct AmortResult {
    BcdReal balance;  // after the range
    BcdReal principal;  // sum over the range, in the payment's sign
    BcdReal interest;  // sum over the range, in the payment's sign
};

// start and periods: whole numbers, start >= 1; the range is not cut at N
// (past N the balance changes sign). tvm supplies N, I/YR, PV, PMT, P/YR and
// C/YR (FV is not used). decimals: 0 ... 11, or -1 for no rounding. The
// interruption is polled once per payment with the payment number, the
// payments before the range included; it alone ends a long schedule.
// Errors: ERR_INVALID_PCYR, ERR_INVALID_IPCT, ERR_INVALID_N (start or periods
// not whole, start < 1, periods < 0, or a last payment number beyond
// 999999999), ERR_INVALID_INPUT (PV or PMT not a number), ERR_USER_ABORT.
// On an error every result is BCD_INVALID carrying the code.
ErrorCode amortRange(const BcdReal& start, const BcdReal& periods, const TvmValues& tvm, bool begin, int decimals,
                     const Interruption& interruption, AmortResult& result);
