#pragma once
// Where the current step is: while a program runs (or waits for R/S),
// prgm_step is the byte position of the next step; while the editor is
// open, prgm_step is a step number of program prgm_current: 0 its header,
// 1 its first step, ..., step_count + 1 the place after its last step.
struct CalcState;

// A run's position is held: prgm_current is PRGM_CURRENT_RUNNING and
// prgm_step is set. The editor's step numbers never count as one.
bool run_position_held(const CalcState& state);

// The number of steps of program p (its header not counted).
int step_count(const CalcState& state, int p);
// The byte position of step number n of program p: its header for 0, the
// program's end for step_count + 1; -1 when there is no such step.
int step_number_position(const CalcState& state, int p, int n);
// The number of the step of program p that starts at position, or -1.
int step_number_at(const CalcState& state, int p, int position);

// The byte position of the current step: prgm_step while a run position is
// held, else the position of step prgm_step of prgm_current; -1 for none.
int step_position(const CalcState& state);
