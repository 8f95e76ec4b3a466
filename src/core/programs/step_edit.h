#pragma once
// Inserting and deleting the editor's current step, and the short notices
// ("Ins.Mem", "Exists!", "!", "!!!") the editor shows on its top line.
#include <cstdint>

struct CalcState;

// Puts a step of n bytes at the current step (before it; at the program's
// end from the place after the last step); the later bytes and programs move
// up and prgm_step moves past the new step, whose text the top line shows.
// A step that does not fit changes nothing and shows "Ins.Mem": false.
bool step_insert(CalcState& state, const std::uint8_t* bytes, int n);
// Deletes the current step (nothing past the last step); on the header it
// unbinds the program instead.
void step_delete(CalcState& state);

// A notice on the editor's top line, in place of the step, until the next key.
void editor_notice(CalcState& state, const char* text);
constexpr const char* NOTICE_NO_ROOM = "Ins.Mem";
constexpr const char* NOTICE_EXISTS = "Exists!";
constexpr const char* NOTICE_NO_LABEL = "!";
constexpr const char* NOTICE_NOT_A_DIGIT = "!!!";
