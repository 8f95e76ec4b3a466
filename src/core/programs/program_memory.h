#pragma once
// Program memory: the ten programs one after the other in prgm_memory,
// program i from prgm_start[i] up to prgm_start[i + 1], prgm_start[10]
// bytes in use; all offsets 0 is an empty memory. A program's first byte is
// its header: the code of the key it is bound to with bit 7 set, or
// PRGM_HEADER_UNBOUND. Its steps follow (programs/program_steps.h).
//
// Every reading here stays inside prgm_memory whatever the offsets hold (a
// record from a damaged state file): positions are clamped to the bytes in
// use, and a program's end is never before its start.
#include <cstdint>

#include "core/calc_state.h"
#include "core/key_codes.h"

constexpr std::uint8_t PRGM_HEADER_BOUND = 0x80;  // header: bound key's code | 0x80
constexpr std::uint8_t PRGM_HEADER_UNBOUND = 0x9D;  // bound to none: "___" (code 29) | 0x80
// A step is inserted only while the bytes in use plus its length stay within
// PRGM_STEP_LIMIT; a text character may use the one byte more.
constexpr int PRGM_STEP_LIMIT = 290;
constexpr int PRGM_TEXT_LIMIT = 291;

// Bytes in use: prgm_start[10], at most the size of the memory.
int prgm_used(const CalcState& state);
// The first byte of program p (its header) and the byte after its last one.
int program_begin(const CalcState& state, int p);
int program_end(const CalcState& state, int p);
bool program_is_empty(const CalcState& state, int p);
// The byte at a position; 0 outside the bytes in use.
std::uint8_t prgm_byte(const CalcState& state, int position);

// The key a header binds its program to, or -1 for none.
int header_key(std::uint8_t header);
// The program (not empty) bound to code, or -1.
int program_for_key(const CalcState& state, KeyCode code);

// Room for n more bytes within limit (PRGM_STEP_LIMIT or PRGM_TEXT_LIMIT).
bool prgm_fits(const CalcState& state, int n, int limit);
// Puts n bytes at position inside program p; the bytes after it and the
// later programs move up. False, and nothing changes, when they do not fit
// within limit.
bool prgm_insert_bytes(CalcState& state, int p, int position, const std::uint8_t* bytes, int n, int limit);
// Takes n bytes out at position inside program p; the bytes after it and the
// later programs move down, and the freed bytes read 0.
void prgm_remove_bytes(CalcState& state, int p, int position, int n);
// Removes program p whole: it becomes empty, the later programs move down.
void program_delete(CalcState& state, int p);
