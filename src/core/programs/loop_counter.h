#pragma once
// DSE and ISG: a memory holding c.fffii counts c by ii (1 when 00) toward
// the final value fff.
struct CalcState;

// Steps memory d down (DSE) or up (ISG); true when the next step is to be
// skipped: ISG when the count passed the final value, DSE when it reached
// it. A failing addition sets error and leaves the memory.
bool loop_counter_step(CalcState& state, int d, bool increment);
