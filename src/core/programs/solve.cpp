#include "programs/solve.h"

#include "calc/evaluation.h"
#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/lcd_drawing.h"
#include "keyboard/keyboard.h"
#include "programs/program_memory.h"
#include "programs/program_run.h"
#include "programs/program_steps.h"
#include "solver/solve_root.h"

namespace {

constexpr const char* SOLVING_TEXT = "Solving";

struct Equation {
    CalcState& state;
    int program;
    int memory;
    bool stopped = false;  // a key stopped a run of the program
};

// f(x): x into the memory, the program run from its start on a finished
// calculation, the value it leaves shown. A failed key gives no value.
void evaluate(const BcdReal& x, void* context, BcdReal& f) {
    Equation& eq = *static_cast<Equation*>(context);
    if (eq.stopped) {
        f = BCD_ZERO;  // ends the solver at once; the result becomes ERR_USER_ABORT
        return;
    }
    CalcState& state = eq.state;
    state.mem[eq.memory] = bcd_pack(x);
    calc_finish(state);
    state.error = ERR_NONE;
    state.prgm_current = static_cast<std::uint8_t>(eq.program);
    if (prgm_run(state, false, true) == RunEnd::KEY) eq.stopped = true;
    if (error_is_failure(state.error)) {
        state.error = ERR_NONE;
        f = BCD_INVALID;
        return;
    }
    f = bcd_unpack(display_value(state, false));
}

// The keyboard's check; the key that stops SOLVE is not performed, like one
// that stops a running program.
int progress(const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&, void* context, int count) {
    Equation& eq = *static_cast<Equation*>(context);
    if (eq.stopped) return 1;
    if (!interrupt_check(eq.state, count)) return 0;
    core_host().keyQueuePop();
    return 1;
}

}  // namespace

void solve(CalcState& state, KeyCode code) {
    core_host().setBlink(false);
    draw_top_line(state, SOLVING_TEXT);
    flag_clear(state, FLAG_SOLVE);
    const int d = step_digit(code);
    if (d < 0) return;
    // A single-step session ends here: the equation runs whole.
    flag_clear(state, FLAG_RUNNING);

    Equation eq{state, state.prgm_selected < PROGRAM_COUNT ? state.prgm_selected : 0, d};
    const BcdReal guess = bcd_unpack(state.mem[d]);
    BcdReal answer = guess;
    BcdReal other = guess;
    ErrorCode result = solve_root(guess, guess, evaluate, progress, &eq, answer, other);
    if (eq.stopped) result = ERR_USER_ABORT;
    state.error = result;
    if (result != ERR_USER_ABORT) {
        const PackedReal value = bcd_is_finite(answer) ? bcd_pack(answer) : PACKED_ZERO;
        state.mem[d] = value;
        state.reg_x = value;
    }
    state.entry_state = ENTRY_MENU_VALUE;
}
