#include "programs/program_editor.h"

#include "core/calc_state.h"
#include "keyboard/keyboard.h"
#include "menus/menu.h"
#include "programs/editor_prefix.h"
#include "programs/find_label.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"
#include "programs/step_edit.h"
#include "programs/step_position.h"
#include "programs/step_text.h"
#include "programs/text_entry.h"

namespace {

// Held-shift codes that record the plain key (Up, Down, backspace, ON).
int recorded_code(KeyCode code) {
    switch (code) {
        case KEY_UP + KEY_HELD: return KEY_UP;
        case KEY_DOWN + KEY_HELD: return KEY_DOWN;
        case KEY_BACKSPACE + KEY_HELD: return KEY_BACKSPACE;
        case KEY_ON + KEY_HELD: return KEY_ON;
        default: return code;
    }
}

bool memory_full(const CalcState& state) { return !prgm_fits(state, 1, PRGM_STEP_LIMIT); }

// Up (direction 1) and Down (0) through the header, the steps and the place
// after the last step; true while the key may repeat.
bool move_step(CalcState& state, int direction) {
    const int count = step_count(state, state.prgm_current);
    const int after_last = count + 1;
    int step = state.prgm_step <= after_last ? state.prgm_step : after_last;
    bool repeat = true;
    if (direction == 1) {
        step = step == 0 ? after_last : step - 1;
        repeat = step != 0;
    } else if (step >= after_last || (step == count && count > 0 && memory_full(state))) {
        step = 1;  // no step fits at the end of a full memory: its place is skipped
        repeat = false;
    } else {
        ++step;
        repeat = step != after_last;
    }
    state.prgm_step = static_cast<std::uint16_t>(step);
    return repeat;
}

void leave_editor(CalcState& state) {
    state.prgm_prefix = 0;
    menu_enter(state, MenuId::PROGRAM_LIST, false, true);
}

// On the header: the key binds the program, unless another program has it.
void header_key_pressed(CalcState& state, KeyCode code) {
    if (code == KEY_INPUT || code == KEY_RESET) return;
    if (code == KEY_ON) {
        leave_editor(state);
        return;
    }
    if (code < 0 || code >= PRGM_HEADER_BOUND) return;  // no header can name it
    const int other = program_for_key(state, code);
    if (other >= 0 && other != state.prgm_current) {
        editor_notice(state, NOTICE_EXISTS);
        return;
    }
    state.prgm_memory[program_begin(state, state.prgm_current)] = static_cast<std::uint8_t>(code | PRGM_HEADER_BOUND);
}

void insert_key_step(CalcState& state, int code) {
    const std::uint8_t step = static_cast<std::uint8_t>(code);
    step_insert(state, &step, 1);
}

// No step being keyed: Up, Down and backspace act; on the header a key
// binds; on a step a key starts an instruction or is recorded.
void plain_key(CalcState& state, KeyCode code) {
    if (code == KEY_UP || code == KEY_DOWN) {
        repeat_while_held(state, move_step, code == KEY_UP ? 1 : 0, code);
        return;
    }
    if (code == KEY_BACKSPACE) {
        step_delete(state);
        return;
    }
    if (state.prgm_step == 0) {
        header_key_pressed(state, code);
        return;
    }
    if (code == KEY_ON) {
        leave_editor(state);
        return;
    }
    code = recorded_code(code);
    if (code < 0 || code > STEP_PRINT) return;
    if (code == STEP_PRINT) text_entry_begin(state);
    else if (code == STEP_STO) state.prgm_prefix = PREFIX_STO;
    else if (code == STEP_RCL) state.prgm_prefix = PREFIX_RCL;
    else if (is_label_instruction(code) || is_digit_instruction(code)) state.prgm_prefix = instruction_prefix(code);
    else insert_key_step(state, code);
}

// After STO or RCL: an operator waits for its register, a register key
// completes the step. Any other key drops the STO or RCL and acts as it
// would with no step being keyed; backspace only takes back the operator,
// or the STO or RCL.
void sto_rcl_key(CalcState& state, const EditorPrefix& prefix, KeyCode code) {
    if (code == KEY_ON) {
        leave_editor(state);
        return;
    }
    const std::uint8_t base = prefix.kind == PrefixKind::STO ? PREFIX_STO : PREFIX_RCL;
    const int index = sto_rcl_key_index(code);
    if (index >= 0 && !is_sto_rcl_register(index)) {
        state.prgm_prefix = static_cast<std::uint8_t>(base | (index + 1));
        return;
    }
    if (index >= 0) {
        std::uint8_t step[3] = {prefix.kind == PrefixKind::STO ? STEP_STO : STEP_RCL, 0, 0};
        int n = 1;
        if (prefix.operator_index >= 0)
            step[n++] = static_cast<std::uint8_t>(sto_rcl_operator_code(prefix.operator_index));
        step[n++] = static_cast<std::uint8_t>(code);
        state.prgm_prefix = 0;
        step_insert(state, step, n);
        return;
    }
    if (code == KEY_BACKSPACE) {
        state.prgm_prefix = prefix.operator_index >= 0 ? base : 0;
        return;
    }
    state.prgm_prefix = 0;
    plain_key(state, code);
}

// A label (two digits) completed: recorded, or for the doubled "Gto " the
// editor moves to it.
void label_done(CalcState& state, const EditorPrefix& prefix, int label) {
    if (prefix.move) {
        const int position = find_label(state, label, true);
        const int step = position < 0 ? -1 : step_number_at(state, state.prgm_current, position);
        if (step < 0) editor_notice(state, NOTICE_NO_LABEL);
        else state.prgm_step = static_cast<std::uint16_t>(step);
        return;
    }
    if (prefix.code == STEP_LBL && find_label(state, label, false) >= 0) {
        editor_notice(state, NOTICE_EXISTS);
        return;
    }
    const std::uint8_t step[2] = {static_cast<std::uint8_t>(prefix.code), static_cast<std::uint8_t>(label)};
    step_insert(state, step, 2);
}

// After a label or digit instruction: its digits.
void instruction_key(CalcState& state, const EditorPrefix& prefix, KeyCode code) {
    const std::uint8_t own = static_cast<std::uint8_t>(state.prgm_prefix & 0x0F);
    if (code == KEY_BACKSPACE) {
        state.prgm_prefix = prefix.first_digit >= 0 ? static_cast<std::uint8_t>(PREFIX_INSTRUCTION | own) : 0;
        return;
    }
    if (code == KEY_ON) {
        state.prgm_prefix = 0;
        return;
    }
    if (code == STEP_GTO && prefix.code == STEP_GTO && !prefix.move && prefix.first_digit < 0) {
        state.prgm_prefix = PREFIX_MOVE;
        return;
    }
    const int d = step_digit(code);
    if (d < 0) {
        state.prgm_prefix = 0;
        editor_notice(state, NOTICE_NOT_A_DIGIT);
        return;
    }
    if (is_digit_instruction(prefix.code)) {
        state.prgm_prefix = 0;
        const std::uint8_t step[2] = {static_cast<std::uint8_t>(prefix.code), static_cast<std::uint8_t>(d)};
        step_insert(state, step, 2);
        return;
    }
    if (prefix.first_digit < 0) {
        state.prgm_prefix = static_cast<std::uint8_t>(d << 4 | own);
        return;
    }
    state.prgm_prefix = 0;
    label_done(state, prefix, prefix.first_digit * 10 + d);
}

// The row: the step's text (or a notice) over its number.
const char* editor_label(const CalcState& state, int) {
    if (state.message[0] != '\0') return state.message;
    static char text[STEP_TEXT_SIZE];  // work buffer: the display copies the label at once
    step_text(state, text);
    return text;
}

// A marker word: the number line shows the step number in the exponent digits.
PackedReal editor_step_value(CalcState& state, int) {
    constexpr std::uint32_t MARKER = 0xFu << 28;
    return PackedReal{state.prgm_step, MARKER};
}

// Entering the editor (also by returning to it from a menu opened in it):
// the program being edited is put in order, the one it was on kept.
ErrorCode editor_enter(CalcState& state) {
    if (flag_test(state, FLAG_RUNNING)) return ERR_NONE;  // a running program passing by edits nothing
    flag_clear(state, FLAG_SOLVE);
    if (state.prgm_current >= PROGRAM_COUNT) {
        state.prgm_current = state.prgm_selected < PROGRAM_COUNT ? state.prgm_selected : 0;
        state.prgm_step = 1;
        state.prgm_prefix = 0;
    }
    const int p = state.prgm_current;
    if (program_is_empty(state, p)) {
        const std::uint8_t header = PRGM_HEADER_UNBOUND;
        if (!prgm_insert_bytes(state, p, program_begin(state, p), &header, 1, PRGM_STEP_LIMIT))
            return ERR_INSUFFICIENT_MEMORY;
        state.prgm_step = 1;
    }
    if (state.prgm_step > step_count(state, p) + 1) state.prgm_step = 1;
    if (editor_prefix(state.prgm_prefix).kind == PrefixKind::NONE) state.prgm_prefix = 0;
    return ERR_NONE;
}

constexpr MenuRow EDITOR_ROWS[] = {
    {.label = editor_label, .get = editor_step_value},
};

}  // namespace

const MenuTable PROGRAM_EDITOR_MENU{
    .kind = MenuKind::PROGRAM_EDITOR, .on_enter = editor_enter, .rows = EDITOR_ROWS, .indicators = editor_indicators};

bool editor_open(CalcState& state) {
    state.prgm_current = state.prgm_selected < PROGRAM_COUNT ? state.prgm_selected : 0;
    state.prgm_prefix = 0;
    state.prgm_step = 1;
    if (program_is_empty(state, state.prgm_current) && !prgm_fits(state, 1, PRGM_STEP_LIMIT)) {
        state.error = ERR_INSUFFICIENT_MEMORY;
        return false;
    }
    menu_enter(state, MenuId::PROGRAM_EDITOR, false, true);
    return !error_is_failure(state.error);
}

void editor_key(CalcState& state, KeyCode code) {
    if ((state.prgm_current >= PROGRAM_COUNT || program_is_empty(state, state.prgm_current)) &&
        error_is_failure(editor_enter(state)))
        return;
    const EditorPrefix prefix = editor_prefix(state.prgm_prefix);
    switch (prefix.kind) {
        case PrefixKind::NONE:
            state.prgm_prefix = 0;
            plain_key(state, code);
            return;
        case PrefixKind::RCL:
        case PrefixKind::STO: sto_rcl_key(state, prefix, code); return;
        case PrefixKind::TEXT: text_entry_key(state, code); return;
        case PrefixKind::INSTRUCTION: instruction_key(state, prefix, code); return;
    }
}

void editor_indicators(const CalcState& state, bool& text_typed, bool& on_text_step) {
    text_typed = editor_prefix(state.prgm_prefix).kind == PrefixKind::TEXT;
    on_text_step = !text_typed && current_step_is_text(state);
}
