#pragma once
// Bond engines: coupon schedule, clean price, accrued interest, yield to
// maturity (or to a call value) and durations of a fixed-coupon bond.
// Prices and the call value are per 100 of face value; prices are clean
// (without accrued interest). Rates are annual percentages; with f coupons
// a year (1 or 2) the coupon per period is cp = CPN% / f and the yield per
// period y = Yield% / (100 f).
//
// Results follow the cash-flow engines' rule: ERR_NONE or ERR_INEXACT with
// finite values rounded to 12 digits, or the first failure with each failed
// output written as an invalid value carrying its ErrorCode (ERR_INF_RESULT
// for a result that would be infinite).
#include <cstdint>

#include "decimal/bcd_real.h"
#include "decimal/interruption.h"

struct BondTerms {
    BcdReal settlement;  // a date in the current format
    BcdReal maturity;  // a date, not before settlement
    BcdReal coupon_pct;  // CPN%, annual coupon rate in percent of face
    BcdReal call;  // redemption value per 100
    bool semi_annual;  // two coupons a year, else one
    bool cal_360;  // 30/360 day count, else actual/actual
    bool day_first;  // dates are dd.mmyyyy, else mm.ddyyyy
};

// Where settlement lies in the coupon schedule.
struct BondPeriod {
    std::int32_t whole_periods;  // m: whole periods from the next coupon date to maturity
    std::int32_t period_days;  // E: days in the current coupon period
    std::int32_t accrued_days;  // A: days from the previous coupon date to settlement
    BcdReal dsc_e;  // (E - A) / E, the fraction of the period left
};

// ERR_INVALID_INPUT when a date is invalid or maturity is before settlement.
ErrorCode bondPeriod(const BcdReal& settlement, const BcdReal& maturity, bool semi_annual, bool day_first, bool cal_360,
                     BondPeriod& out);

// Clean price at Yield% = yield_pct; ERR_INVALID_IPCT for Yield% <= -100.
// The unrounded working value is written to price_wp when it is not null.
ErrorCode bondPrice(const BondTerms& bond, const BcdReal& yield_pct, BcdReal& price, BcdReal* price_wp = nullptr);

// Accrued interest cp * (1 - DSC/E).
ErrorCode bondAccrued(const BondTerms& bond, BcdReal& accrued);

// Yield% from a clean price (>= 0, else ERR_INVALID_INPUT). old_yield_pct is
// only the starting point of the one case that iterates on the whole
// periods (settlement on a coupon date). The Interruption is polled once
// per iteration with the count starting at 1 (ERR_USER_ABORT on true).
// ERR_MANY_OR_NO_SOLUTIONS or ERR_NO_SOLUTION when no single yield exists.
ErrorCode bondYield(const BondTerms& bond, const BcdReal& price, const BcdReal& old_yield_pct,
                    const Interruption& interrupt, BcdReal& yield_pct, int* iterations = nullptr);

// Modified and Macaulay durations in years at Yield% = yield_pct.
struct BondDurations {
    BcdReal modified;
    BcdReal macaulay;
};
ErrorCode bondDurations(const BondTerms& bond, const BcdReal& yield_pct, BondDurations& out);
