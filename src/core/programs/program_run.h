#pragma once
// Running programs: the run loop, one step, and single-stepping. A run
// holds its position in prgm_step (the byte position of the next step) with
// prgm_current set to PRGM_CURRENT_RUNNING, and FLAG_RUNNING while it goes.
// There is no step limit: a program that loops runs until a key arrives,
// which stops it and is taken out of the queue without being performed.
struct CalcState;

enum class RunEnd {
    NOTHING,  // nothing ran: no program, or no position to go on from
    ENDED,  // the program ended (its end, Stop, RTN at the top, an instruction's failure)
    FAILED,  // a performed key failed; its error is shown
    PAUSED,  // R/S in the program, or FLAG_RUNNING cleared: R/S goes on from prgm_step
    KEY,  // a key arrived and was taken out
};

// Runs prgm_current from its start (from_start) or goes on from a held
// position. show draws "Running" on the top line first.
RunEnd prgm_run(CalcState& state, bool show, bool from_start);
// Performs the step at prgm_step and moves past it; false when the run ends.
bool prgm_run_step(CalcState& state);
// Held-shift Down (execute) and Up: starts a run without its loop (from the
// selected program's start in the program list, else from a held position),
// shows the current step while the Up or Down key is held, then performs it
// when execute is true. The run stays set for the next single step.
void prgm_single_step(CalcState& state, bool execute);
