#pragma once
// Numbers between the calculator and other programs, without the clipboard
// itself: the text Copy Number puts there, and the keys a pasted text stands
// for, typed into the calculator.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "shell/pasted_numbers.h"

class Emulator;

// The KeyCodes a character stands for, in order; none for a character
// outside the paste table (and for a space).
std::vector<int> pasteKeysOf(char c);
// The KeyCodes of a whole text.
std::vector<int> pasteKeyCodes(std::string_view text);

// Window thread. The shown number as plain text ("123.45", "1E-20"); empty
// when the display shows no number (an error shows instead, say).
std::string copyNumberText(Emulator& emulator);

// What Copy Number puts on the clipboard: the shown number, or, when the
// display shows no number, its top line's text (an error's), which is no
// number; empty when the display shows neither.
struct CopiedText {
    std::string text;  // UTF-8
    bool number = false;
};
CopiedText copyDisplayText(Emulator& emulator);

// Whether a text is a calculation in the calculator's own characters, such as
// "12+3=", typed key by key: every character is in the paste table and one of
// them is neither part of a number nor a space. White space at its ends does
// not count.
bool isKeystrokeText(std::string_view text);

// What Paste Number does with a text.
struct PastePlan {
    enum class Kind {
        KEYS,  // type the text's keys (a calculation)
        NUMBER,  // key the text's first number; any others are left out
        NO_NUMBER,  // nothing to paste
        OUT_OF_RANGE,  // the first number is beyond the calculator's range
    };
    Kind kind = Kind::NO_NUMBER;
    std::vector<int> keys;  // KEYS, NUMBER: what to type
    std::vector<PastedNumber> numbers;  // every number of the text
};
// A text that is a single number (with its sign, currency, parentheses or
// percent sign) is that number; else a calculation is typed key by key; else
// the text's numbers are read as marks says the user's locale writes them.
// An error the display showed ("ER: X/0") holds no number.
PastePlan planPaste(std::string_view text, const NumberMarks& marks);

// Window thread. Types keys into the calculator: a half-keyed number is
// discarded first, each key is queued (no held-key bit, no echo to a test
// client) and the display is redrawn at the end. A key that finds the queue
// full waits for room as long as the calculator keeps taking keys; when it
// has taken none for stall, the rest is dropped. Returns how many keys were
// queued.
std::size_t pasteKeys(Emulator& emulator, const std::vector<int>& keys,
                      std::chrono::milliseconds stall = std::chrono::seconds(2));
// pasteKeys with the keys of text, character by character.
std::size_t pasteText(Emulator& emulator, std::string_view text,
                      std::chrono::milliseconds stall = std::chrono::seconds(2));
