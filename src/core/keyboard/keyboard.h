#pragma once
// What key actions and long work ask of the keyboard: auto-repeat while a
// key is held, the interruption checks, and waiting for the next key.
#include "core/key_codes.h"

struct CalcState;

// An action that may repeat: true when it may run again.
using RepeatAction = bool (*)(CalcState& state, int argument);
// Runs action once, then again while the key with code `key` stays held and
// nothing else arrives: about 850 ms before the first repetition, then about
// 350 ms between repetitions.
void repeat_while_held(CalcState& state, RepeatAction action, int argument, KeyCode key);

// Checks handed to long computations with their iteration count; true means
// stop with ERR_USER_ABORT. At count 200 both show "ON->Stop" on the top
// line; the quiet one instead stops at once inside the emulator or for a
// key from the test interface, and otherwise only stops for ON held or a
// waiting abandon key (71), which it takes out of the queue.
bool interrupt_check_quiet(CalcState& state, int count);
bool interrupt_check(CalcState& state, int count);
// The quiet check without the stop at count 200, for work whose length the
// user chose (the payments of an amortization range): only ON held or a
// waiting abandon key ends it.
bool interrupt_check_user(CalcState& state, int count);

// The next code from the KeyQueue, waiting while it is empty; ON when the
// host has no more keys to give.
KeyCode wait_key();
