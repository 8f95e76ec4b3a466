#pragma once
// Bringing a record read from outside (a state file of any age or origin)
// back into range, so that no index, count or text field can send the core
// outside its arrays, no stored number is one that packing never writes,
// and no text shows a code the font lacks. A sound record is left exactly
// as it was.
#include <cstdint>

#include "core/calc_state.h"

// Which groups of fields state_repair found out of range (REPAIR_MARKER is
// the state-file reader's own: the one-below marker it raised).
enum StateRepair : std::uint32_t {
    REPAIR_MARKER = 1u << 0,  // the one-below marker, raised to the valid one
    REPAIR_STACKS = 1u << 1,  // value_top/op_top/op_stack: both stacks emptied
    REPAIR_EDIT_LINE = 1u << 2,  // digit count, radix position, digits, exponent: cleared
    REPAIR_ENTRY_STATE = 1u << 3,  // entry_state/saved_entry_state: to the menu value (4)
    REPAIR_TEXTS = 1u << 4,  // a text without NUL, or with a code below the font: emptied
    REPAIR_SETTINGS = 1u << 5,  // language, modes, contrast, pending_arith, error, ...: defaults
    REPAIR_DATA_COUNTS = 1u << 6,  // cf_count/stat_count beyond the data area; capacity
    REPAIR_PROGRAMS = 1u << 7,  // program offsets out of order or past the memory: all erased
    REPAIR_PROGRAM_RUN = 1u << 8,  // step, returns, current/selected program out of range
    REPAIR_MENU = 1u << 9,  // menu_item, return_item, data_index
    REPAIR_NUMBERS = 1u << 10,  // a stored number no packing writes: zero (see numbers_replaced)
    REPAIR_FLAGS = 1u << 11,  // flag bits that have no meaning: cleared
};

// Repairs s in place and returns the StateRepair bits of what it changed.
// numbers_replaced, when given, receives how many stored numbers became zero.
std::uint32_t state_repair(CalcState& s, int* numbers_replaced = nullptr);
