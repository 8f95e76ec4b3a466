/*
 * Brings a calculator record back within its own limits, one group of fields after another, and
 * reports which groups had to change as a set of bits. The small predicates only judge a group;
 * state_repair then resets or clamps what failed, so a sound group passes through unchanged.
 * Numbers are handled first, through the table of number slots, and the program table is settled
 * before the position of a running program is looked at. Later steps rely on what earlier ones
 * have already put right.
 */
#include "core/calc_state_repair.h"

#include <cstring>

#include "decimal/bcd_math.h"
#include "decimal/bcd_real.h"
#include "decimal/packed_real.h"
#include "finance/depreciation.h"
#include "stats/reg_model.h"
#include "state/number_slots.h"

namespace {

// A text field holds its NUL and, before it, only codes the font draws
// (32..255); the mark of an inverted line (1) may lead it. Anything else is
// the trace of damage, and no part of such a field is worth showing.
template <std::size_t N>
bool text_sound(const char (&field)[N]) {
    // Read as unsigned, because with a signed char the codes 128 to 255 would be negative and fail
    // the comparison with the first drawable code.
    const auto* p = reinterpret_cast<const unsigned char*>(field);
    const auto* end = p + N;
    if (*p == static_cast<unsigned char>(TEXT_INVERSE)) ++p;
    for (; p != end; ++p) {
        // Bytes after the NUL are not examined.
        if (*p == '\0') return true;
        if (*p < TEXT_FIRST_CODE) return false;
    }
    return false;  // no NUL
}

// Returns whether the field had to be emptied. The whole array is zeroed, so nothing of the old
// text stays behind the new NUL.
template <std::size_t N>
bool repair_text(char (&field)[N]) {
    if (text_sound(field)) return false;
    std::memset(field, 0, N);
    return true;
}

// Bits the record's flag word gives a meaning to; the others are cleared.
constexpr std::uint32_t KNOWN_FLAGS = FLAG_NEGATIVE | FLAG_EXPONENT | FLAG_EXP_NEGATIVE | FLAG_RESERVED_3 | FLAG_SHIFT |
                                      FLAG_RCL | FLAG_STO | FLAG_DECIMAL_COMMA | FLAG_THOUSANDS | FLAG_TVM_SEQUENCE |
                                      FLAG_MENU_VALUE | FLAG_CAL_360 | FLAG_DATE_DMY | FLAG_BEGIN | FLAG_ANNUAL |
                                      FLAG_OFF | FLAG_HOSTED | FLAG_LAST_SHIFTED | FLAG_TVM_CANADA | FLAG_RUNNING |
                                      FLAG_SOLVE | FLAG_DISPLAY_VALID | FLAG_REMOTE_KEY;

// Replaces every stored number that no packing writes by zero; returns how many.
int repair_numbers(CalcState& s) {
    int replaced = 0;
    for (const NumberField& field : NUMBER_FIELDS) {
        PackedReal* slots = number_field_slots(s, field);
        for (int i = 0; i < field.count; ++i) {
            // An array field is tested slot by slot, so one bad number does not cost its
            // neighbours.
            if (!packed_is_sound(slots[i])) {
                slots[i] = PACKED_ZERO;
                ++replaced;
            }
        }
    }
    return replaced;
}

bool stacks_sound(const CalcState& s) {
    // A top is the index of the last entry in use, -1 for an empty stack. The range tests must
    // come before the loop, which uses op_top as its bound.
    if (s.value_top < -1 || s.value_top >= VALUE_STACK_SIZE) return false;
    if (s.op_top < -1 || s.op_top >= OP_STACK_SIZE) return false;
    // Only operators in use are checked; what lies above op_top does not matter.
    for (int i = 0; i <= s.op_top; ++i) {
        const std::uint8_t op = s.op_stack[i];
        // "=" and ")" are never pushed; anything above the comparisons is no operator.
        if (op >= OPERATOR_COUNT || op == operator_byte(Operator::EQUALS) || op == operator_byte(Operator::CLOSE))
            return false;
    }
    return true;
}

bool edit_line_sound(const CalcState& s) {
    if (s.edit_digit_count > EDIT_MAX_DIGITS) return false;
    // EDIT_NO_RADIX is a marker and not a count, so it is exempt from the limit.
    if (s.edit_fraction_digits != EDIT_NO_RADIX && s.edit_fraction_digits > s.edit_digit_count) return false;
    const std::uint64_t m = s.edit_mantissa;
    // The digits are right-aligned, so nothing may stand above the counted ones: with a count of
    // 3, 0x123 passes and 0x1234 fails. A count of 16 must skip this test, since shifting a 64-bit
    // value by 64 is undefined.
    if (s.edit_digit_count < 16 && (m >> (4 * s.edit_digit_count)) != 0) return false;
    for (int nibble = 0; nibble < 16; ++nibble)
        if (((m >> (4 * nibble)) & 0xF) > 9) return false;
    return s.edit_exponent <= static_cast<std::uint32_t>(BCD_EXP_MAX);
}

// The table has one entry more than there are programs, the last being the end of the final one.
// As no start may exceed the next, checking that last entry against the memory size bounds them
// all.
bool programs_sound(const CalcState& s) {
    for (int i = 0; i < PROGRAM_COUNT; ++i)
        if (s.prgm_start[i] > s.prgm_start[i + 1]) return false;
    return s.prgm_start[PROGRAM_COUNT] <= PRGM_MEMORY_SIZE;
}

}  // namespace

// Returns the REPAIR_ bits of the groups that were changed, 0 if none was. The count of replaced
// numbers is optional: pass null to do without it.
std::uint32_t state_repair(CalcState& s, int* numbers_replaced) {
    std::uint32_t repairs = 0;

    const int replaced = repair_numbers(s);
    if (numbers_replaced != nullptr) *numbers_replaced = replaced;
    if (replaced != 0) repairs |= REPAIR_NUMBERS;
    if ((s.flags & ~KNOWN_FLAGS) != 0) {
        flag_clear(s, ~KNOWN_FLAGS);
        repairs |= REPAIR_FLAGS;
    }

    if (!stacks_sound(s)) {
        s.value_top = -1;
        s.op_top = -1;
        // These two states belong to a calculation under way, which is gone once the stacks are
        // empty.
        if (s.entry_state == ENTRY_OPERAND || s.entry_state == ENTRY_OPERATOR) s.entry_state = ENTRY_RESULT;
        repairs |= REPAIR_STACKS;
    }
    if (!edit_line_sound(s)) {
        s.edit_digit_count = 0;
        s.edit_fraction_digits = EDIT_NO_RADIX;
        s.edit_mantissa = 0;
        s.edit_exponent = 0;
        // The signs and the exponent mark describe the digits just dropped, so they go with them,
        // as in state_clear_edit_line.
        flag_clear(s, FLAG_NEGATIVE | FLAG_EXPONENT | FLAG_EXP_NEGATIVE);
        repairs |= REPAIR_EDIT_LINE;
    }
    if (s.entry_state > ENTRY_MENU_VALUE || s.saved_entry_state > ENTRY_MENU_VALUE) {
        if (s.entry_state > ENTRY_MENU_VALUE) s.entry_state = ENTRY_MENU_VALUE;
        if (s.saved_entry_state > ENTRY_MENU_VALUE) s.saved_entry_state = ENTRY_MENU_VALUE;
        repairs |= REPAIR_ENTRY_STATE;
    }

    bool texts = false;
    // The |= on a bool still calls repair_text each time; a || chain would stop at the first
    // damaged field and leave the later ones unrepaired.
    texts |= repair_text(s.top_text);
    texts |= repair_text(s.bottom_text);
    texts |= repair_text(s.message);
    texts |= repair_text(s.data_label);
    texts |= repair_text(s.power_on_text);
    if (texts) repairs |= REPAIR_TEXTS;

    bool settings = false;
    // Generic because the fields differ in type, fix_digits being a packed number; one failure is
    // enough to report the settings group.
    const auto fix = [&settings](auto& field, bool sound, auto fallback) {
        if (!sound) {
            field = fallback;
            settings = true;
        }
    };
    fix(s.language, s.language <= LANGUAGE_ENGLISH_ONLY, LANGUAGE_ENGLISH);
    fix(s.op_mode, s.op_mode <= MODE_RPN, MODE_CHAIN);
    fix(s.angle_mode, s.angle_mode <= ANGLE_DEGREES, std::uint8_t{ANGLE_DEGREES});
    fix(s.contrast, s.contrast >= CONTRAST_MIN && s.contrast <= CONTRAST_MAX, CONTRAST_DEFAULT);
    const std::uint8_t arith = s.pending_arith;
    fix(s.pending_arith,
        arith == operator_byte(Operator::ADD) || arith == operator_byte(Operator::SUB) ||
            arith == operator_byte(Operator::MUL) || arith == operator_byte(Operator::DIV) ||
            arith == PENDING_ARITH_NONE,
        PENDING_ARITH_NONE);
    fix(s.error, s.error <= ERR_LAST_WITH_TEXT, std::uint8_t{0});
    fix(s.depr_method, s.depr_method < DEP_METHOD_COUNT, std::uint8_t{DEP_STRAIGHT_LINE});
    fix(s.stat_mode, s.stat_mode <= STAT_MODE_ONE_WEIGHT, STAT_MODE_TWO_VARS);
    fix(s.regression_model, s.regression_model < REG_MODEL_COUNT, std::uint8_t{REG_LINEAR});
    // The fallback 99 lies outside the accepted range, so a stored number that is no small integer
    // fails the test below and gets the default.
    const int digits = packed_to_small_int(s.fix_digits, 99);
    fix(s.fix_digits, digits >= FIX_ALL_DIGITS && digits <= FIX_DIGITS_MAX, packed_small_int(FIX_DIGITS_DEFAULT));
    if (settings) repairs |= REPAIR_SETTINGS;

    // Cash flows and statistics share the data area, and each entry takes two slots, so their
    // counts together may not exceed PAIRS.
    constexpr int PAIRS = DATA_AREA_SLOTS / 2;
    if (s.data_capacity != DATA_AREA_SLOTS || s.cf_count > PAIRS || s.stat_count > PAIRS - s.cf_count) {
        s.data_capacity = DATA_AREA_SLOTS;
        // Cash flows are cut first, which keeps PAIRS - cf_count from going negative on the next
        // line. Statistics get what is left: if PAIRS were 50, counts of 30 and 40 would become 30
        // and 20.
        if (s.cf_count > PAIRS) s.cf_count = PAIRS;
        if (s.stat_count > PAIRS - s.cf_count) s.stat_count = static_cast<std::uint8_t>(PAIRS - s.cf_count);
        repairs |= REPAIR_DATA_COUNTS;
    }

    if (!programs_sound(s)) {
        // Without a usable start table the program memory cannot be divided into programs, so all
        // of it is emptied together with the run state that points into it.
        std::memset(s.prgm_start, 0, sizeof s.prgm_start);
        std::memset(s.prgm_memory, 0, sizeof s.prgm_memory);
        std::memset(s.prgm_returns, 0, sizeof s.prgm_returns);
        s.prgm_step = PRGM_STEP_NONE;
        s.prgm_current = 0;
        s.prgm_selected = 0;
        s.prgm_prefix = 0;
        flag_clear(s, FLAG_RUNNING);
        repairs |= REPAIR_PROGRAMS;
    }
    bool run = false;
    // Offset 0 is program 0's header, never a step to go on from: a zeroed
    // field means that nothing runs.
    if (s.prgm_step != PRGM_STEP_NONE && (s.prgm_step == 0 || s.prgm_step > PRGM_MEMORY_SIZE)) {
        s.prgm_step = PRGM_STEP_NONE;
        flag_clear(s, FLAG_RUNNING);
        run = true;
    }
    // Taken by reference so that a bad return offset is zeroed in place; the other returns are
    // kept.
    for (std::uint16_t& ret : s.prgm_returns) {
        if (ret > PRGM_MEMORY_SIZE) {
            ret = 0;
            run = true;
        }
    }
    // PRGM_CURRENT_RUNNING is a marker outside the program numbers and must survive this test.
    if (s.prgm_current >= PROGRAM_COUNT && s.prgm_current != PRGM_CURRENT_RUNNING) {
        s.prgm_current = 0;
        run = true;
    }
    if (s.prgm_selected >= PROGRAM_COUNT) {
        s.prgm_selected = 0;
        run = true;
    }
    if (run) repairs |= REPAIR_PROGRAM_RUN;

    if (s.data_index >= DATA_AREA_SLOTS) {
        s.data_index = 0;
        repairs |= REPAIR_MENU;
    }
    return repairs;
}
