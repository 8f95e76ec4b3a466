#pragma once
// Checks and result handling shared by the depreciation methods.
#include "finance/depreciation.h"

namespace flows {

// Cost and Salvage finite with Cost >= Salvage >= 0, Year a whole number >= 0,
// Life finite and > 0; ERR_INVALID_INPUT otherwise.
ErrorCode dep_check(const DepInputs& in);

// The values before the first year: nothing depreciated yet.
DepResult dep_before_start(const DepInputs& in);

// Rounds the three results and clears RDV when it is negligible against
// Cost (below 1E-6 Cost); RBV is then RDV + Salvage (cleared too when
// negligible). Cost less what was taken would cancel near the end of the
// life: with a salvage small against the cost, a fully depreciated asset
// would be worth its salvage give or take tens of units of the last digit.
// A failure writes its code into all three.
ErrorCode dep_finish(ErrorCode status, const DepInputs& in, DepResult& out);

// Start as a month: 1 <= Start < 13 (ERR_INVALID_INPUT otherwise); p is the
// part of the first calendar year before the start, (Start - 1)/12.
ErrorCode dep_start_month(const BcdReal& start, BcdReal& p);

// Straight line with the first year beginning p into the calendar year.
ErrorCode dep_straight_line_from(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                                 const BcdReal& p, DepResult& out);

}  // namespace flows
