#pragma once
// Key scripts: the words people and test scripts use for keys. A token is a
// key name (case-insensitive, trailing blanks of a name not needed), one of
// the aliases below, "@N" for KeyCode N (0..255), or a number literal such as
// 12.5, -3 or 1.5E-7, which becomes the keys a person presses to key it.
#include "core/key_codes.h"

struct KeyAlias {
    const char* alias;
    KeyCode code;
};
// Short words for names with blanks or glyphs, for codes without a name and
// for "shift" (which as a name means the Shift key, 30).
extern const KeyAlias KEY_ALIASES[];
extern const int KEY_ALIAS_COUNT;

// Enough for the longest number literal a person would key.
constexpr int KEY_SCRIPT_MAX_CODES = 64;

// What key_script_token returns for a token it cannot turn into codes.
constexpr int KEY_SCRIPT_UNKNOWN = -1;  // none of the forms above
constexpr int KEY_SCRIPT_TOO_LONG = -2;  // a number literal that needs more than capacity codes

// The codes of one token (NUL-terminated) into out; returns how many, or
// one of the two codes above.
int key_script_token(const char* token, KeyCode* out, int capacity);
