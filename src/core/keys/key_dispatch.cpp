#include "core/key_dispatch.h"

#include <initializer_list>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "menus/current_row.h"
#include "keys/key_table.h"
#include "menus/menu.h"

namespace {

bool shift_held() { return (core_host().pressedKeys() >> PRESSED_SHIFT_BIT) & 1u; }

// Held shift with a digit key sets the number of decimals; with the radix
// key, all digits. -2 for any other code.
int held_shift_decimals(KeyCode code) {
    if (code == KEY_HELD_RADIX) return -1;
    if (code >= KEY_HELD && code < KEY_HELD + KEY_SHIFTED) return key_digit(code - KEY_HELD);
    return -2;
}

// The program editor takes the keys as steps while no program runs.
bool keying_a_program(const CalcState& state) {
    return current_kind(state) == MenuKind::PROGRAM_EDITOR && !flag_test(state, FLAG_RUNNING);
}

bool is_one_of(int k, std::initializer_list<int> codes) {
    for (int c : codes)
        if (k == c) return true;
    return false;
}

// Which prefixes a key leaves standing. Held-shift codes count as their
// shifted code.
void clean_up_prefixes(CalcState& state, KeyCode code) {
    const int k = code >= 83 ? code - KEY_SHIFTED : code;
    if (k == KEY_SHIFT || k == KEY_SHIFT_SHIFT) return;
    if (!is_one_of(k, {KEY_RCL, KEY_DIVIDE, KEY_MULTIPLY, KEY_MINUS, KEY_PLUS})) flag_clear(state, FLAG_RCL);
    if (!is_one_of(k, {KEY_DIVIDE, KEY_MULTIPLY, KEY_MINUS, KEY_PLUS, KEY_STO, KEY_SHIFT_SHIFT}))
        flag_clear(state, FLAG_STO);
    if (!(k <= KEY_FV || is_one_of(k, {KEY_SHIFT, KEY_N_YEARS, KEY_PYR, KEY_SHIFT_SHIFT})))
        flag_clear(state, FLAG_TVM_SEQUENCE);
}

}  // namespace

void key_press(CalcState& state, KeyCode code) {
    if (flag_test(state, FLAG_OFF) && code != KEY_ON) return;
    if (code >= 0 && code < KEY_SHIFTED) {
        if (code != KEY_SHIFT && shift_held()) code += KEY_HELD;
        else if (flag_test(state, FLAG_SHIFT)) code += KEY_SHIFTED;
    }
    key_dispatch(state, code);
}

void key_dispatch(CalcState& state, KeyCode code) {
    flag_clear(state, FLAG_DISPLAY_VALID);

    // In the program editor the held-shift digits are instructions (Call,
    // RTN, PRINT) and label digits, not decimals.
    if (code >= KEY_HELD && !flag_test(state, FLAG_SHIFT | FLAG_LAST_SHIFTED) && shift_held() &&
        !keying_a_program(state)) {
        const int decimals = held_shift_decimals(code);
        if (decimals >= -1) {
            fix_digits_set(state, decimals);
            return;
        }
    }

    flag_assign(state, FLAG_LAST_SHIFTED, code >= KEY_SHIFTED && code != KEY_SHIFT_SHIFT);
    flag_clear(state, FLAG_SHIFT);
    state.error = ERR_NONE;

    if (state.pending_action != ACTION_NONE) {
        if (code == KEY_INPUT) {
            state.message[0] = '\0';
            run_pending_action(state);
            state.pending_action = ACTION_NONE;
            menu_go_back(state);
        } else if (code == KEY_ON) {
            state.message[0] = '\0';
            state.pending_action = ACTION_NONE;
        }
        return;
    }

    state.message[0] = '\0';
    // Program editing and running, SOLVE's choice and the function lists.
    if (key_hooks_take(state, code)) return;

    // Held-shift codes act as their shifted code, except the few with an
    // action of their own.
    const KeyRow& row = key_row(code);
    const KeyCode acting = row.as_shifted ? code - KEY_SHIFTED : code;
    row.action(state, acting);
    switch (row.cleanup) {
        case KeyCleanup::PREFIXES: clean_up_prefixes(state, code); break;
        case KeyCleanup::OPERATOR: flag_clear(state, FLAG_TVM_SEQUENCE); break;
        case KeyCleanup::NONE: break;
    }
}
