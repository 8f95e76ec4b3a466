/*
 * Executes stored programs by moving a byte position through program memory. prgm_run sets the
 * position up and repeats prgm_run_step until a failure, the program's end, a pause or a key;
 * prgm_single_step shares that setup but performs at most one step per call. A step is decoded,
 * the position moves past it, and the step is then either sent through key_dispatch like a pressed
 * key or handled here. Jumps, calls and returns replace the position that was already moved, so
 * the move has to come first.
 */
#include "programs/program_run.h"

#include "calc/evaluation.h"
#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_dispatch.h"
#include "decimal/bcd_arith.h"
#include "menus/menu.h"
#include "programs/find_label.h"
#include "programs/loop_counter.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"
#include "programs/step_position.h"
#include "programs/step_text.h"
#include "texts/texts.h"

namespace {

constexpr std::uint32_t RUN_CLOCK_HZ = 36000000;
constexpr int PAUSE_WAIT_MS = 50;
constexpr int DISP_WAITS_PER_DIGIT = 4;  // Disp n pauses n x 0.2 s
// return_from_call counts with this while call and start_run walk prgm_returns itself, so it has
// to match the size of that array.
constexpr int RETURN_LEVELS = 4;
constexpr const char* RUNNING_TEXT = "Running";
constexpr const char* NO_LABEL_MESSAGE = "ER: GTO";
constexpr const char* CALLS_FULL_MESSAGE = "ER: Call";

// The comparisons of "?=", not-equal, "?<", <=, >= and "?>".
constexpr Operator TEST_OPERATORS[] = {Operator::EQ, Operator::NE, Operator::LT,
                                       Operator::LE, Operator::GE, Operator::GT};

// prgm_current is left as it is; with the position gone, run_position_held is false and the run
// cannot be resumed.
void end_run(CalcState& state) {
    state.prgm_step = PRGM_STEP_NONE;
    flag_clear(state, FLAG_RUNNING);
}

// Steps 1 and 2 of a run: its position from the program's start or from
// where it waits. False when there is nothing to run.
bool start_run(CalcState& state, bool from_start) {
    if (from_start) {
        // 0 marks a free slot. An address left from an earlier run would send an RTN at the top
        // level there instead of ending the program. A resumed run keeps its addresses.
        for (std::uint16_t& ret : state.prgm_returns) ret = 0;
        state.menu_item = 0;
        state.current_menu = MENU_BASE;
        const int p = state.prgm_current;
        // An empty program has no steps: its offset is the next program's header.
        if (p >= PROGRAM_COUNT || program_is_empty(state, p)) {
            state.prgm_step = PRGM_STEP_NONE;
            return false;
        }
        // The added 1 steps over the header byte, which is not a step.
        state.prgm_step = static_cast<std::uint16_t>(program_begin(state, p) + 1);
    } else if (!run_position_held(state)) {
        return false;
    }
    // This overwrites the program number, so it has to follow the code above that reads it.
    state.prgm_current = PRGM_CURRENT_RUNNING;
    return true;
}

// Waits up to `waits` x 50 ms, ending early when a key arrives (which stays
// in the queue and so stops the run too). Keys from the test interface do
// not wait.
void pause(const CalcState& state, int waits) {
    if (flag_test(state, FLAG_REMOTE_KEY)) return;
    CoreHost& host = core_host();
    for (int i = 0; i < waits && host.keyQueueEmpty(); ++i) host.sleepMs(PAUSE_WAIT_MS);
}

bool jump(CalcState& state, int label) {
    const int position = find_label(state, label, false);
    if (position < 0) {
        set_message(state, NO_LABEL_MESSAGE);
        return false;
    }
    state.prgm_step = static_cast<std::uint16_t>(position);
    return true;
}

// The value GT and GF test: in RPN X taken off the stack; otherwise the
// shown value once a pending result is complete.
bool tested_value_is_zero(CalcState& state) {
    PackedReal v;
    if (state.op_mode == MODE_RPN) {
        calc_enter(state);
        v = pop_value(state);
    } else {
        if (state.entry_state <= ENTRY_OPERATOR || op_pending(state)) apply_operator(state, Operator::EQUALS);
        v = display_value(state, false);
    }
    const BcdReal x = bcd_unpack(v);
    // A value that is not finite counts as zero: GT goes on to the next step and GF jumps.
    return !bcd_is_finite(x) || bcd_is_zero(x);
}

// Moves by the decoded length, so operands and a PRINT text are skipped along with their code. At
// the end of the bytes in use the length is 0 and the position stays.
void skip_step(CalcState& state) {
    const Step next = step_decode(state, state.prgm_step);
    state.prgm_step = static_cast<std::uint16_t>(state.prgm_step + step_length(next));
}

// Takes the lowest free slot. prgm_step is already past the Call, so the saved address is that of
// the step after it; it is never 0, because a header precedes the first step.
bool call(CalcState& state, int label) {
    for (std::uint16_t& ret : state.prgm_returns) {
        if (ret != 0) continue;
        ret = state.prgm_step;
        return jump(state, label);
    }
    set_message(state, CALLS_FULL_MESSAGE);
    return false;
}

// Searches from the highest slot down, the reverse of how call fills them, so the latest call
// returns first. With no address left the result is false, which ends the run.
bool return_from_call(CalcState& state) {
    for (int i = RETURN_LEVELS - 1; i >= 0; --i) {
        if (state.prgm_returns[i] == 0) continue;
        state.prgm_step = state.prgm_returns[i];
        state.prgm_returns[i] = 0;
        return true;
    }
    return false;
}

void show(CalcState& state, int waits) {
    display_refresh(state, true);
    pause(state, waits);
}

// position is that of the PRINT code, since prgm_step has already moved on. step_decode limits the
// length to STEP_TEXT_MAX, which leaves room for the closing zero.
void print(CalcState& state, int position, Step step) {
    char text[STEP_TEXT_MAX + 1];
    const int n = step_operand(step);
    for (int i = 0; i < n; ++i) text[i] = static_cast<char>(prgm_byte(state, position + 1 + i));
    text[n] = '\0';
    set_message(state, text);
    show(state, 0);
}

// Codes performed as the key they name.
bool performed_as_key(int code) {
    // RCL and STO are left out because their operand bytes have to be sent as keys too.
    return (code <= KEY_RND && code != STEP_RCL && code != STEP_STO) || code == KEY_BLACK_SCHOLES;
}

RunEnd run_loop(CalcState& state) {
    CoreHost& host = core_host();
    for (;;) {
        // Checked before each step, so an error already set when the run begins ends it with
        // nothing performed.
        if (error_is_failure(state.error)) {
            end_run(state);
            return RunEnd::FAILED;
        }
        if (!prgm_run_step(state)) {
            end_run(state);
            return error_is_failure(state.error) ? RunEnd::FAILED : RunEnd::ENDED;
        }
        // Tested before the key queue: a pause keeps prgm_step for resuming and leaves a waiting
        // key in the queue.
        if (!flag_test(state, FLAG_RUNNING)) return RunEnd::PAUSED;
        if (!host.keyQueueEmpty()) {
            host.keyQueuePop();
            end_run(state);
            return RunEnd::KEY;
        }
        if (state.prgm_step == PRGM_STEP_NONE) {
            end_run(state);
            return RunEnd::ENDED;
        }
    }
}

bool held(KeyCode key) { return ((core_host().pressedKeys() >> key) & 1u) != 0; }

}  // namespace

RunEnd prgm_run(CalcState& state, bool show_running, bool from_start) {
    CoreHost& host = core_host();
    host.setClockRate(RUN_CLOCK_HZ);
    // A run already under way is not restarted from within itself; its position and flag stay
    // untouched.
    if (flag_test(state, FLAG_RUNNING)) return RunEnd::NOTHING;
    if (show_running) {
        host.setBlink(false);
        draw_top_line(state, RUNNING_TEXT);
    }
    flag_set(state, FLAG_RUNNING);
    if (!start_run(state, from_start)) {
        flag_clear(state, FLAG_RUNNING);
        return RunEnd::NOTHING;
    }
    return run_loop(state);
}

bool prgm_run_step(CalcState& state) {
    if (state.prgm_step == PRGM_STEP_NONE) return false;
    const int position = state.prgm_step;
    const Step step = step_decode(state, position);
    if (step == STEP_NONE) return false;
    // For a Call at 12 with a length of 2 this stores 14, the address call then saves before jump
    // replaces it.
    state.prgm_step = static_cast<std::uint16_t>(position + step_length(step));
    const int code = step_code(step);
    if (performed_as_key(code)) {
        key_dispatch(state, code);
        return true;
    }
    const int operand = step_operand(step);
    switch (code) {
        case STEP_RCL:
        case STEP_STO:
            key_dispatch(state, code);
            // A length of 2 sends a register key, 3 an operator key and then a register key; a
            // bare STO or RCL sends nothing more.
            if (step_length(step) >= 2) key_dispatch(state, operand);
            if (step_length(step) >= 3) key_dispatch(state, step_operand_2(step));
            return true;
        case STEP_GTO: return jump(state, operand);
        case STEP_GT: return tested_value_is_zero(state) || jump(state, operand);
        case STEP_GF: return !tested_value_is_zero(state) || jump(state, operand);
        case STEP_LBL: return true;
        case STEP_RUN_STOP: flag_clear(state, FLAG_RUNNING); return true;
        case STEP_DSE:
        case STEP_ISG:
            // A digit without a memory behind it ends the run.
            if (operand >= MEMORY_COUNT) return false;
            if (loop_counter_step(state, operand, code == STEP_ISG)) skip_step(state);
            return true;
        case STEP_CALL: return call(state, operand);
        case STEP_RTN: return return_from_call(state);
        // Operands above 9 are treated as 9. Disp 3 gives 12 waits of 50 ms, or 600 ms.
        case STEP_DISP: show(state, (operand < 10 ? operand : 9) * DISP_WAITS_PER_DIGIT); return true;
        case STEP_PRINT: print(state, position, step); return true;
        default:
            if (code >= STEP_TEST_EQ && code <= STEP_TEST_GT) {
                // The table has to stay in the order of the codes: 86 minus 84 is index 2, LT.
                apply_operator(state, TEST_OPERATORS[code - STEP_TEST_EQ]);
                return true;
            }
            return false;  // Stop, a header, or a code that is no step
    }
}

void prgm_single_step(CalcState& state, bool execute) {
    CoreHost& host = core_host();
    host.setClockRate(RUN_CLOCK_HZ);
    if (!flag_test(state, FLAG_RUNNING)) {
        const bool from_start = in_menu(state, MenuId::PROGRAM_LIST);
        // Only the program list chooses a program here; a selection out of range falls back to
        // program 0.
        if (from_start) state.prgm_current = state.prgm_selected < PROGRAM_COUNT ? state.prgm_selected : 0;
        if (!start_run(state, from_start)) return;
        flag_set(state, FLAG_RUNNING);
    } else if (!run_position_held(state)) {
        flag_clear(state, FLAG_RUNNING);  // a run flag left without a position
        return;
    }
    char text[STEP_TEXT_SIZE];
    step_text(state, text);
    host.setBlink(false);
    draw_top_line(state, text);
    // Keeps the step on show until both keys are released or another key is queued.
    if (!flag_test(state, FLAG_REMOTE_KEY)) {
        while ((held(KEY_UP) || held(KEY_DOWN)) && host.keyQueueEmpty()) host.sleepMs(PAUSE_WAIT_MS);
    }
    if (!execute) return;
    const bool goes_on = prgm_run_step(state);
    // A pause has to keep its position, so this return comes before the check that may call
    // end_run.
    if (!flag_test(state, FLAG_RUNNING)) return;  // R/S: it waits
    if (!goes_on || error_is_failure(state.error) || state.prgm_step == PRGM_STEP_NONE) end_run(state);
}
