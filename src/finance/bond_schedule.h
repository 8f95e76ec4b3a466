#pragma once
// What every bond engine derives from the terms: the place of settlement in
// the coupon schedule, coupons per year, coupon per period and call value.
#include "finance/bond.h"

namespace flows {

struct BondSetup {
    BondPeriod period;
    BcdReal frequency;  // f: 1 or 2
    BcdReal coupon;  // cp = CPN% / f
    BcdReal call;
};

// bondPeriod of the terms; ERR_INVALID_INPUT also for a negative or
// non-finite coupon rate or a non-finite call value.
ErrorCode bond_setup(const BondTerms& bond, BondSetup& out);

// The yield per period y = Yield% / (100 f); ERR_INVALID_IPCT for Yield% <= -100.
ErrorCode bond_rate(const BcdReal& yield_pct, const BcdReal& frequency, BcdReal& y);

// Unrounded clean price at the periodic yield y (> -1).
ErrorCode bond_clean_price(const BondSetup& bond, const BcdReal& y, BcdReal& price);

}  // namespace flows
