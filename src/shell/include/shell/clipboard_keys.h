#pragma once
// Numbers between the calculator and other programs, without the clipboard
// itself: the text Copy Number puts there, and the keys a pasted text stands
// for, typed into the calculator.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class Emulator;

// The KeyCodes a character stands for, in order; none for a character
// outside the paste table (and for a space).
std::vector<int> pasteKeysOf(char c);
// The KeyCodes of a whole text.
std::vector<int> pasteKeyCodes(std::string_view text);

// Window thread. The shown number as plain text ("123.45", "1E-20"); empty
// when the display shows no number.
std::string copyNumberText(Emulator& emulator);

// Window thread. Types text into the calculator: a half-keyed number is
// discarded first, each key is queued (no held-key bit, no echo to a test
// client) and the display is redrawn at the end. A key that finds the queue
// full waits for room as long as the calculator keeps taking keys; when it
// has taken none for stall, the rest of the text is dropped. Returns how many
// keys were queued.
std::size_t pasteText(Emulator& emulator, std::string_view text,
                      std::chrono::milliseconds stall = std::chrono::seconds(2));
