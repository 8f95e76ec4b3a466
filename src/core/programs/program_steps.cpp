/*
 * Turns the bytes of program memory into steps, each packed into one integer with its code,
 * operands and length. Callers walk a program by adding the length step_decode reports, so a wrong
 * length would make them read operands as codes.
 */
#include "programs/program_steps.h"

#include <algorithm>
#include <iterator>

#include "core/calc_state.h"
#include "programs/program_memory.h"

namespace {

// The order matters: the operators must fill the first STO_RCL_OPERATOR_COUNT places, because
// is_sto_rcl_register judges by index alone.
constexpr std::uint8_t STO_RCL_KEYS[] = {
    KEY_PLUS, KEY_MINUS, KEY_MULTIPLY, KEY_DIVIDE,  // operators
    KEY_N,    KEY_IYR,   KEY_PV,       KEY_PMT,    KEY_FV,   KEY_PYR, KEY_CASHFL, KEY_DATA,  // registers
    KEY_7,    KEY_8,     KEY_9,        KEY_4,      KEY_5,    KEY_6,   KEY_1,      KEY_RAND,
    KEY_2,    KEY_3,     KEY_0,        KEY_EQUALS, KEY_MODE,
};

constexpr Step make_step(int code, int operand, int operand_2, int length) {
    // Lengths stay at or below STEP_MAX_BYTES, so the result is never negative and cannot equal
    // STEP_NONE.
    return code | operand << 8 | operand_2 << 16 | length << 24;
}

}  // namespace

int sto_rcl_key_index(int code) {
    for (int i = 0; i < static_cast<int>(std::size(STO_RCL_KEYS)); ++i)
        if (STO_RCL_KEYS[i] == code) return i;
    return -1;
}

int sto_rcl_operator_code(int index) { return index >= 0 && index < STO_RCL_OPERATOR_COUNT ? STO_RCL_KEYS[index] : -1; }

int step_digit(KeyCode code) {
    if (code >= KEY_HELD && code < KEY_HELD + KEY_SHIFTED) code -= KEY_HELD;
    return key_digit(code);
}

Step step_decode(const CalcState& state, int position) {
    const int used = prgm_used(state);
    if (position < 0 || position >= used) return STEP_NONE;
    const int left = used - position;  // bytes from here to the end, at least 1
    const auto byte = [&](int k) { return k < left ? static_cast<int>(state.prgm_memory[position + k]) : 0; };
    const int code = byte(0);

    if (is_label_instruction(code) || is_digit_instruction(code)) return make_step(code, byte(1), 0, std::min(2, left));
    if (code == STEP_STO || code == STEP_RCL) {
        const int second = left > 1 ? sto_rcl_key_index(byte(1)) : -1;
        if (second >= 0 && is_sto_rcl_register(second)) return make_step(code, byte(1), 0, 2);
        if (second >= 0 && left > 2 && is_sto_rcl_register(sto_rcl_key_index(byte(2))))
            return make_step(code, byte(1), byte(2), 3);
        // An operator without a register after it is not taken in; its byte is decoded as the next
        // step.
        return make_step(code, 0, 0, 1);
    }
    if (code == STEP_PRINT) {
        int n = 0;
        while (n < STEP_TEXT_MAX && 1 + n < left && byte(1 + n) != 0) ++n;
        // The 2 counts the code and the zero byte: a text of 2 characters takes 4 bytes, or 3 if
        // memory ends before the zero.
        return make_step(code, n, 0, std::min(n + 2, left));
    }
    return make_step(code, 0, 0, 1);
}
