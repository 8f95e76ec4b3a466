/*
 * Converts between the one-byte state of a partly keyed step and its separate fields. Encoding
 * keeps the low nibble of code - 89 and decoding adds 89 back; a byte that fits no state decodes
 * to the default NONE.
 */
#include "programs/editor_prefix.h"

#include "programs/program_steps.h"

namespace {

constexpr int PREFIX_CODE_BASE = 89;  // code = 89 + low nibble
constexpr int MOVE_NIBBLE = PREFIX_MOVE & 0x0F;

}  // namespace

std::uint8_t instruction_prefix(int code) {
    return static_cast<std::uint8_t>(PREFIX_INSTRUCTION | ((code - PREFIX_CODE_BASE) & 0x0F));
}

EditorPrefix editor_prefix(std::uint8_t prefix) {
    EditorPrefix p;
    const int high = prefix >> 4;
    const int low = prefix & 0x0F;
    if (high == (PREFIX_RCL >> 4) || high == (PREFIX_STO >> 4)) {
        if (low > STO_RCL_OPERATOR_COUNT) return p;
        p.kind = high == (PREFIX_RCL >> 4) ? PrefixKind::RCL : PrefixKind::STO;
        // A low nibble of 0 gives -1, no operator yet; 1 gives operator index 0.
        p.operator_index = low - 1;
        return p;
    }
    if (prefix == PREFIX_TEXT) {
        p.kind = PrefixKind::TEXT;
        return p;
    }
    if (high != (PREFIX_INSTRUCTION >> 4) && high > 9) return p;
    // 0x35 gives code 89 + 5 = 94 with first digit 3. Nibble 4 would give 93, which is no
    // instruction key, so it is free to mark the move.
    const int code = low == MOVE_NIBBLE ? STEP_GTO : PREFIX_CODE_BASE + low;
    if (low != MOVE_NIBBLE && !is_label_instruction(code) && !is_digit_instruction(code)) return p;
    // A digit instruction completes with its first digit: it never has one.
    if (high <= 9 && is_digit_instruction(code)) return p;
    p.kind = PrefixKind::INSTRUCTION;
    p.code = code;
    p.move = low == MOVE_NIBBLE;
    p.first_digit = high <= 9 ? high : -1;
    return p;
}
