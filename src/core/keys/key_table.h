#pragma once
// The key table: for every code the action it performs and which prefix
// flags survive it.
#include <cstdint>

#include "core/key_codes.h"

struct CalcState;

enum class KeyCleanup : std::uint8_t {
    PREFIXES,  // the prefix clean-up after the action
    OPERATOR,  // only FLAG_TVM_SEQUENCE is cleared (the two-operand keys)
    NONE,  // the shift key: nothing is cleared
};

struct KeyRow {
    KeyAction action;
    KeyCleanup cleanup;
    // A held-shift code (84..125) that acts as its shifted code (code - 42)
    // and is handed that code.
    bool as_shifted = false;
};

// The row of any code 0..255 (codes without an action get a row doing nothing).
const KeyRow& key_row(KeyCode code);
