#pragma once
// The applications' resets: each puts its application's registers (and its
// own flags) back to their defaults, with no message and no change of menu.
// The full reset runs them in the order below; the reset menu's rows and
// the confirmed deletions run them one at a time. Each is defined in its
// application's file in apps/, or in resets/application_resets.cpp for an
// application whose front has no file of its own.
#include "core/calc_state.h"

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
