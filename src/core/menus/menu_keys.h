#pragma once
// The actions of the keys that open the Memory, Mode, Reset, Math and
// self-test screens and of Insert, in the key table's form.
#include "core/key_codes.h"

struct CalcState;

void key_memory_menu(CalcState& state, KeyCode code);  // Memory
void key_mode(CalcState& state, KeyCode code);  // Mode; RCL Mode, STO Mode
void key_reset_menu(CalcState& state, KeyCode code);  // Reset
void key_math(CalcState& state, KeyCode code);  // Math
void key_self_test(CalcState& state, KeyCode code);  // chord 17
void key_insert(CalcState& state, KeyCode code);  // Insert
