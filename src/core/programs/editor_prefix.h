#pragma once
// prgm_prefix: the state of a step partly keyed in the editor.
//   0             no step is being keyed
//   0xC0 / 0xD0   after RCL / STO; the low four bits hold 1 + the index of
//                 the operator keyed after it (programs/program_steps.h)
//   0xE0          the text of a text step is being typed
//   0xF0 | k      after a label or digit instruction with code 89 + k (the
//                 code minus 105 as a byte: 0xF1 "Gto ", 0xF5 "Lbl ", ...);
//                 k = 4 (0xF4) is "Gto " pressed twice, which moves the
//                 editor to a label instead of recording a jump
//   d << 4 | k    the same after the first label digit d
// Any other value (a damaged record) reads as no step being keyed.
#include <cstdint>

enum class PrefixKind : std::uint8_t { NONE, RCL, STO, TEXT, INSTRUCTION };

struct EditorPrefix {
    PrefixKind kind = PrefixKind::NONE;
    int code = 0;  // INSTRUCTION: the instruction (Gto for the move)
    bool move = false;  // INSTRUCTION: "Gto " pressed twice
    int first_digit = -1;  // INSTRUCTION: the first label digit, or -1
    int operator_index = -1;  // RCL, STO: the operator keyed after it, or -1
};

constexpr std::uint8_t PREFIX_RCL = 0xC0;
constexpr std::uint8_t PREFIX_STO = 0xD0;
constexpr std::uint8_t PREFIX_TEXT = 0xE0;
constexpr std::uint8_t PREFIX_INSTRUCTION = 0xF0;
constexpr std::uint8_t PREFIX_MOVE = 0xF4;

EditorPrefix editor_prefix(std::uint8_t prefix);
// The prefix byte of an instruction key (90, 91, 92, 94, 96, 98, 99, 103).
std::uint8_t instruction_prefix(int code);
