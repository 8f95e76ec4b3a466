#pragma once
// The ten memories as the digit keys reach them after STO or RCL.
struct CalcState;

// Digit key d (0..9) with FLAG_RCL (recall Mem d) or FLAG_STO (store the
// shown value into Mem d, or combine it with Mem d by pending_arith).
void memory_key(CalcState& state, int d);
