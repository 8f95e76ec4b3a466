#pragma once
// The applications' resets: each puts its application's registers (and its
// own flags) back to their defaults, with no message and no change of menu.
// The full reset runs them in the order below; the reset menu's rows and
// the confirmed deletions run them one at a time. Each is defined in its
// application's file in apps/, or in resets/application_resets.cpp for an
// application whose front has no file of its own.
#include "core/calc_state.h"

// 1 January 2008 as a date value (kind nibble 7, digits 1.012008): the day
// both date orders read the same, the dates' value after a reset.
constexpr PackedReal PACKED_JANUARY_1_2008 = packed_from_parts(PACKED_KIND_DATE, 0x101200800000, 0);

void reset_tvm(CalcState& state);
void reset_iconv(CalcState& state);
void reset_bond(CalcState& state);
void reset_date(CalcState& state);
void reset_depreciation(CalcState& state);
void reset_breakeven(CalcState& state);
void reset_pct_calc(CalcState& state);
void reset_memories(CalcState& state);
void reset_cash_flows(CalcState& state);
void reset_statistics(CalcState& state);
// Not part of the full reset, which clears the record first.
void reset_black_scholes(CalcState& state);
