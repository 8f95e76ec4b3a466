#pragma once
// The keyboard checks of keyboard.h in the form an engine polls: each
// Interruption forwards its count to the check on the given state, which must
// outlive it.
#include "decimal/interruption.h"

struct CalcState;

// interrupt_check_quiet: ends at count 200 inside the emulator.
Interruption quiet_interruption(CalcState& state);
// interrupt_check: any waiting key or ON held stops; "ON->Stop" at 200.
Interruption prompting_interruption(CalcState& state);
// interrupt_check_user: only ON held or a waiting abandon key, never a count.
Interruption user_interruption(CalcState& state);
// ON held, or the abandon key waiting first (taken out of the queue); keys
// typed ahead stay queued. Needs no state.
Interruption abandon_interruption();
