/*
 * Decides which keys go to the programs and in what order. program_takes_key offers a key to the
 * editor, single-stepping, the list's deletion and bound programs, and the first match takes it.
 * SOLVE only sets FLAG_SOLVE; outside the editor program_takes_key then declines the next key,
 * which solve_takes_key passes to solve.
 */
#include "programs/program_keys.h"

#include "core/calc_state.h"
#include "core/core_host.h"
#include "menus/menu.h"
#include "programs/program_editor.h"
#include "programs/program_list.h"
#include "programs/program_memory.h"
#include "programs/program_run.h"
#include "programs/solve.h"
#include "programs/step_position.h"
#include "texts/texts.h"

namespace {

constexpr KeyCode KEY_SHOW_STEP = KEY_UP + KEY_HELD;  // 102
constexpr KeyCode KEY_SINGLE_STEP = KEY_DOWN + KEY_HELD;  // 108
constexpr KeyCode KEY_DELETE_PROGRAM = KEY_BACKSPACE + KEY_HELD;  // 100
constexpr const char* SOLVE_MESSAGE = "SOLVE";

}  // namespace

bool program_editor_current(const CalcState& state) {
    // While a program runs, the editor menu may be current without its keys editing anything.
    return in_menu(state, MenuId::PROGRAM_EDITOR) && !flag_test(state, FLAG_RUNNING);
}

bool program_list_current(const CalcState& state) { return in_menu(state, MenuId::PROGRAM_LIST); }

bool program_takes_key(CalcState& state, KeyCode code) {
    if (code == KEY_SHIFT || code == KEY_SHIFT_SHIFT || code == KEY_MACRO) return false;
    if (program_editor_current(state)) {
        editor_key(state, code);
        return true;
    }
    if (flag_test(state, FLAG_SOLVE)) return false;  // the key chooses SOLVE's variable
    // Tested before FLAG_RUNNING, which single-stepping leaves set: after that test, a second
    // single step would be refused.
    if (code == KEY_SINGLE_STEP || code == KEY_SHOW_STEP) {
        prgm_single_step(state, code == KEY_SINGLE_STEP);
        return true;
    }
    if (flag_test(state, FLAG_RUNNING)) return false;  // a running program's keys are its own
    if (program_list_current(state) && (code == KEY_RESET || code == KEY_DELETE_PROGRAM)) {
        program_list_ask_delete(state);
        return true;
    }
    // A digit after STO or RCL names a memory, even when a program has its key.
    if (flag_test(state, FLAG_STO | FLAG_RCL)) return false;
    // A key with no program bound to it is declined here, before prgm_current changes, so it keeps
    // its ordinary action.
    const int p = program_for_key(state, code);
    if (p < 0) return false;
    state.prgm_current = static_cast<std::uint8_t>(p);
    prgm_run(state, true, true);
    return true;
}

bool solve_takes_key(CalcState& state, KeyCode code) {
    if (!flag_test(state, FLAG_SOLVE)) return false;
    solve(state, code);
    return true;
}

void program_key_action(CalcState& state, KeyCode code) {
    if (!core_host().hasExtendedFeatures()) return;
    switch (code) {
        case KEY_MACRO: program_list_open(state); return;
        case KEY_RUN_STOP:
            // Without a held position there is nothing to continue, and R/S does nothing.
            if (!run_position_held(state)) return;
            // Single-stepping leaves the run set; R/S lets it go on from there.
            flag_clear(state, FLAG_RUNNING);
            // The last argument is false because the run goes on from the held step; a bound key
            // passes true to start its program.
            prgm_run(state, true, false);
            return;
        case KEY_SOLVE:
            flag_set(state, FLAG_SOLVE);
            set_message(state, SOLVE_MESSAGE);
            return;
        default: return;
    }
}
