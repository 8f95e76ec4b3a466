#pragma once
// The steps of a program. A step's first byte is a key code below 128:
//   Gto, GT, GF, Lbl, Call and a label 0..99          2 bytes
//   Disp, DSE, ISG and a digit 0..9                   2 bytes
//   RCL, STO and nothing, a register key, or an operator key and a register key
//                                                      1..3 bytes
//   PRINT, a text of 1..8 characters and a zero byte   text length + 2
//   any other code: one recorded key                   1 byte
// The program instructions are the codes of the keys pressed with the shift
// key held (84..105).
#include <cstdint>

#include "core/key_codes.h"

struct CalcState;

constexpr std::uint8_t STEP_RCL = 11;
constexpr std::uint8_t STEP_STO = 53;
constexpr std::uint8_t STEP_TEST_EQ = 84;  // "?=", then not-equal, "?<", <=, >=, "?>"
constexpr std::uint8_t STEP_TEST_GT = 89;
constexpr std::uint8_t STEP_GTO = 90;
constexpr std::uint8_t STEP_GT = 91;  // jumps when X is not zero
constexpr std::uint8_t STEP_GF = 92;  // jumps when X is zero
constexpr std::uint8_t STEP_LBL = 94;
constexpr std::uint8_t STEP_STOP = 95;
constexpr std::uint8_t STEP_DISP = 96;
constexpr std::uint8_t STEP_RUN_STOP = 97;  // R/S
constexpr std::uint8_t STEP_DSE = 98;
constexpr std::uint8_t STEP_ISG = 99;
constexpr std::uint8_t STEP_CALL = 103;
constexpr std::uint8_t STEP_RTN = 104;
constexpr std::uint8_t STEP_PRINT = 105;
constexpr int STEP_TEXT_MAX = 8;
constexpr int STEP_MAX_BYTES = STEP_TEXT_MAX + 2;
constexpr int LABEL_COUNT = 100;

// A step as one integer: bits 0..7 its first byte, 8..15 and 16..23 its
// operand bytes (a text step: the length of its text), 24..31 its length in
// bytes. STEP_NONE past the bytes in use.
using Step = std::int32_t;
constexpr Step STEP_NONE = -1;

constexpr int step_code(Step step) { return step & 0xFF; }
constexpr int step_operand(Step step) { return (step >> 8) & 0xFF; }
constexpr int step_operand_2(Step step) { return (step >> 16) & 0xFF; }
constexpr int step_length(Step step) { return step < 0 ? 0 : step >> 24; }

// The step at a byte position of prgm_memory. A step cut off by the end of
// the bytes in use (only a damaged memory has one) ends there: its missing
// operands read 0 and its length counts the bytes that are there.
Step step_decode(const CalcState& state, int position);

// The instructions followed by a label (Gto, GT, GF, Lbl, Call) and by a
// digit (Disp, DSE, ISG).
constexpr bool is_label_instruction(int code) {
    return code == STEP_GTO || code == STEP_GT || code == STEP_GF || code == STEP_LBL || code == STEP_CALL;
}
constexpr bool is_digit_instruction(int code) { return code == STEP_DISP || code == STEP_DSE || code == STEP_ISG; }

// The keys that may follow STO and RCL: the four operators (+, -, x, /),
// then the register keys. Their index in this order, or -1.
constexpr int STO_RCL_OPERATOR_COUNT = 4;
int sto_rcl_key_index(int code);
constexpr bool is_sto_rcl_register(int index) { return index >= STO_RCL_OPERATOR_COUNT; }
// The code of the operator with index 0..3.
int sto_rcl_operator_code(int index);

// The digit of a digit key, pressed plainly or with the shift key held; -1
// for any other code.
int step_digit(KeyCode code);
