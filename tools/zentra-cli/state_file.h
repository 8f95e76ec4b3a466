#pragma once
// The state file as the emulator keeps it: the 2048 bytes of CalcState.
#include <string>

struct CalcState;

// Reads up to 2048 bytes over state (a shorter file overwrites only its
// length). False when the file cannot be opened.
bool read_state_file(const std::string& path, CalcState& state);

// Writes the record beside the file and renames it into place, so that a
// reader never sees a half-written file. False, with errno-style text in
// *why, when it could not be written.
bool write_state_file(const std::string& path, const CalcState& state, std::string* why);
