#pragma once
// The counters of the memory menu.
struct CalcState;

// Free pairs of the data area that cash flows and statistics points share.
int data_free_pairs(const CalcState& state);
// Bytes of program memory in use.
int program_bytes_used(const CalcState& state);
