/*
 * Gives every key code its action through a table built at compile time, which key_dispatch reads
 * with key_row. The dispatcher runs the row's action and then its cleanup, so a prefix such as RCL
 * or STO is a flag left for the next key, and the cleanup decides whether it survives. Many
 * actions split on the mode: RPN works on the stack directly, the other modes go through waiting
 * operators, with entry_state telling whether a number is being keyed, an operand or operator
 * stands, or a result or menu value shows. Keys that belong to applications are passed on to the
 * menu catalogue.
 */
#include "keys/key_table.h"

#include <array>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "calc/entry.h"
#include "calc/evaluation.h"
#include "core/key_dispatch.h"
#include "keyboard/keyboard.h"
#include "menus/current_row.h"
#include "memory/memory.h"
#include "menus/menu.h"
#include "texts/texts.h"

namespace {

bool rpn(const CalcState& state) { return state.op_mode == MODE_RPN; }

// Still a key press to the dispatcher: the row's PREFIXES cleanup drops a pending RCL or STO.
void act_none(CalcState&, KeyCode) {}

// Insert and Del act on the current menu (the data editors' rows).
void act_menu_key(CalcState& state, KeyCode code) { current_menu_key(state, code); }

// The keys that open a screen or act for an application (the TVM keys,
// Amort, Memory, Mode, Reset, Math, Macro, ...): the menu of the catalogue
// that names the key acts (see MenuTable::keys); a key that no menu names
// does nothing.
void act_catalogue_key(CalcState& state, KeyCode code) {
    const MenuTable* table = menu_for_key(code);
    if (table != nullptr && table->key_action != nullptr) table->key_action(state, code);
}

void act_percent(CalcState& state, KeyCode) {
    set_message(state, TextId::PERCENT);
    percent(state);
}

// A toggle: a second RCL cancels the first. Clearing STO and the waiting register operator here
// makes RCL start afresh instead of combining with them.
void act_rcl(CalcState& state, KeyCode) {
    flag_assign(state, FLAG_RCL, !flag_test(state, FLAG_RCL));
    state.pending_arith = PENDING_ARITH_NONE;
    flag_clear(state, FLAG_STO);
    if (flag_test(state, FLAG_RCL)) set_message(state, TextId::RCL);
}

void act_sto(CalcState& state, KeyCode) {
    // A number still being keyed is entered first, so that STO works on a finished value. If that
    // fails, the menu value shows, but the prefix is toggled all the same.
    if (state.entry_state == ENTRY_KEYING && !calc_enter(state)) state.entry_state = ENTRY_MENU_VALUE;
    state.pending_arith = PENDING_ARITH_NONE;
    // FLAG_RCL needs no clearing here: STO is not among the keys that keep it, so the cleanup
    // after this action drops it.
    flag_assign(state, FLAG_STO, !flag_test(state, FLAG_STO));
    if (flag_test(state, FLAG_STO)) set_message(state, TextId::STO);
}

// The pending calculation is completed before the row is asked, so that the row takes a finished
// value.
void act_input(CalcState& state, KeyCode) {
    if (rpn(state)) enter(state);
    else apply_operator(state, Operator::EQUALS);
    if (menu_row_has_input(state)) {
        const bool refused = menu_row_input(state);
        // A failure the row has already reported is kept; the general error only fills in when
        // there is none.
        if (refused && !error_is_failure(state.error)) state.error = ERR_INVALID_INPUT;
    }
    // Runs after a refusal too, so INPUT leaves no calculation open in either case.
    calc_finish(state);
    state.entry_state = ENTRY_MENU_VALUE;
}

void act_open(CalcState& state, KeyCode) {
    if (rpn(state)) {
        roll_down(state);
        state.entry_state = ENTRY_RESULT;
        return;
    }
    set_message(state, "(");
    if (state.entry_state == ENTRY_KEYING || state.entry_state == ENTRY_OPERAND) {
        apply_operator(state, Operator::MUL);  // 2 ( 3 ) multiplies
        // If the implied multiplication fails, no parenthesis may be pushed, since it would stand
        // without its operator.
        if (error_is_failure(state.error)) return;
    }
    push_op(state, Operator::OPEN);
    if (error_is_failure(state.error)) {
        // No room for the parenthesis: it fails like any operator.
        calc_finish(state);
        return;
    }
    // The state is the same as after an operator, because a value must follow. A second "("
    // directly after the first therefore implies no multiplication.
    state.entry_state = ENTRY_OPERATOR;
}

void act_close(CalcState& state, KeyCode) {
    if (rpn(state)) {
        swap_xy(state);
        state.entry_state = ENTRY_RESULT;
        return;
    }
    set_message(state, ")");
    apply_operator(state, Operator::CLOSE);
}

// During keying the sign belongs to the part of the entry being edited, mantissa or exponent; a
// finished value is negated as a function.
void act_change_sign(CalcState& state, KeyCode) {
    if (state.entry_state == ENTRY_KEYING) edit_change_sign(state);
    else apply_function(state, Function::NEGATE);
}

// An empty entry is abandoned by sending the abandon code through the
// dispatcher, which clears the pending prefixes.
bool backspace_step(CalcState& state, int) {
    // The abandon code passes through the whole dispatcher inside this action, with its own flag
    // handling and cleanup, while the answer about repeating is the one edit_backspace gave
    // before.
    bool abandon = false;
    const bool repeat = edit_backspace(state, &abandon);
    if (abandon) key_dispatch(state, KEY_ABANDON);
    return repeat;
}

// Repetition watches the physical key, so the unshifted code is given, which is also its bit in
// pressedKeys.
void act_backspace(CalcState& state, KeyCode) { repeat_while_held(state, backspace_step, 0, KEY_BACKSPACE); }

// Up (direction 1) and Down (0): in the RPN base display they roll the
// stack; elsewhere they step through the menu's rows.
bool up_down_step(CalcState& state, int direction) {
    if (rpn(state) && in_base_menu(state)) {
        if (direction == 1) roll_up(state);
        else roll_down(state);
        // Rolling has no end to stop at, so it repeats for as long as the key is held.
        return true;
    }
    bool repeat = false;
    // A menu may take the arrows for itself; then its own answer decides about repeating and the
    // row stays as the handler left it.
    if (menu_key_handler(state, direction, &repeat)) return repeat;
    const int rows = menu_row_count(state);
    const int last = rows - 1;
    // An item beyond the current menu's last row counts as row 0 before the step is taken.
    int item = state.menu_item < rows ? state.menu_item : 0;
    if (direction == 1) item = item == 0 ? last : item - 1;
    else item = item == last ? 0 : item + 1;
    state.menu_item = static_cast<std::uint8_t>(item);
    // The row's value shows, unless a calculation is in progress.
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
    // Stepping wraps, but a held key pauses at the end it is heading for. With 4 rows, Down held
    // from row 1 goes to 2 and 3 and stops; the next press goes to 0.
    return direction == 1 ? item != 0 : item != last;
}

void act_up(CalcState& state, KeyCode) { repeat_while_held(state, up_down_step, 1, KEY_UP); }
void act_down(CalcState& state, KeyCode) { repeat_while_held(state, up_down_step, 0, KEY_DOWN); }

void act_digit(CalcState& state, KeyCode code) {
    // Never -1 here, because the table gives this action to the ten digit keys only, and the
    // held-shift rows are copied from shifted codes.
    const int d = key_digit(code);
    // After RCL or STO the digit goes to the memory instead of the entry. The cleanup then clears
    // both flags, so the prefix serves this one key.
    if (flag_test(state, FLAG_RCL | FLAG_STO)) memory_key(state, d);
    else edit_digit(state, d);
}

struct OperatorKey {
    Operator op;
    const char* message;
};
// The table sends only the four arithmetic keys here, so the default is plus.
OperatorKey operator_of(KeyCode code) {
    switch (code) {
        case KEY_DIVIDE: return {Operator::DIV, "/"};
        case KEY_MULTIPLY: return {Operator::MUL, "*"};
        case KEY_MINUS: return {Operator::SUB, "-"};
        default: return {Operator::ADD, "+"};
    }
}

void act_operator(CalcState& state, KeyCode code) {
    const OperatorKey key = operator_of(code);
    // The operator is only remembered, not applied. For STO + 5, STO sets its flag, + fills
    // pending_arith and 5 reaches memory_key; this works because the OPERATOR cleanup leaves both
    // prefix flags standing.
    if (flag_test(state, FLAG_STO) || (flag_test(state, FLAG_RCL) && rpn(state))) {
        state.pending_arith = operator_byte(key.op);  // register arithmetic: STO + 5, RCL * 2
        return;
    }
    set_message(state, key.message);
    apply_operator(state, key.op);
}

void act_reset_settings(CalcState& state, KeyCode) { state_reset_settings(state); }

// The flag lasts for one key: key_press adds 42 for it and key_dispatch clears it before the
// action runs. A second shift thus arrives as 30 + 42 = 72, KEY_SHIFT_SHIFT, which ends with no
// shift pending.
void act_shift(CalcState& state, KeyCode) { flag_set(state, FLAG_SHIFT); }

bool contrast_step(CalcState& state, int delta) {
    // Computed as int and tested before the cast, so a step past either limit is refused instead
    // of wrapping in the byte.
    const int next = state.contrast + delta;
    if (next < CONTRAST_MIN || next > CONTRAST_MAX) return false;
    state.contrast = static_cast<std::uint8_t>(next);
    // Reaching a limit is stored but ends the repetition.
    return next > CONTRAST_MIN && next < CONTRAST_MAX;
}

// The chord has a code of its own, but the key being held is minus, so that is the one to watch;
// likewise plus for the other direction.
void act_contrast_down(CalcState& state, KeyCode) { repeat_while_held(state, contrast_step, -1, KEY_MINUS); }
void act_contrast_up(CalcState& state, KeyCode) { repeat_while_held(state, contrast_step, 1, KEY_PLUS); }

bool base_row_zero(const CalcState& state) { return in_base_menu(state) && state.menu_item == 0; }

// Gives up one layer with each press, the most recent first: the number being keyed, then the
// waiting calculation, then the menu, the row and at last the value in X.
void act_on(CalcState& state, KeyCode) {
    // While the calculator is off, key_press lets only ON through. This press just wakes it and
    // shows the power-on text; nothing is cleared.
    if (flag_test(state, FLAG_OFF)) {
        flag_clear(state, FLAG_OFF);
        char text[POWER_ON_TEXT_SIZE];
        state_set_text(text, POWER_ON_TEXT_SIZE, "");
        // The terminator is rewritten after each character, and the loop ends one short of the
        // size, so the copy is cut to fit even if the stored text has no NUL.
        for (int i = 0; i < POWER_ON_TEXT_SIZE - 1 && state.power_on_text[i] != '\0'; ++i) {
            text[i] = state.power_on_text[i];
            text[i + 1] = '\0';
        }
        set_message(state, text);
        return;
    }
    switch (state.entry_state) {
        case ENTRY_KEYING:
            // op_top is -1 when no operator waits. Otherwise only the number goes and the
            // calculation stays open: 2 + 3 ON leaves 2 + waiting for a new operand.
            if (state.op_top == -1) {
                calc_finish(state);
            } else {
                state.entry_state = ENTRY_OPERATOR;
            }
            edit_clear(state, false);
            break;
        case ENTRY_OPERAND:
            // A finished operand already lies on the value stack, so it has to be popped, not just
            // erased from the entry.
            pop_value(state);
            if (state.op_top != -1) state.entry_state = ENTRY_OPERATOR;
            else calc_finish(state);
            break;
        case ENTRY_OPERATOR: calc_finish(state); break;
        case ENTRY_RESULT:
            state.entry_state = ENTRY_MENU_VALUE;
            // X is zeroed only where it is the value on show; in another menu or row the result
            // gives way to the row's value and X is kept.
            if (base_row_zero(state)) state.reg_x = PACKED_ZERO;
            break;
        default:
            // The order matters: leaving the menu comes before returning to row 0, and X is
            // cleared only when neither is left to undo.
            if (!in_base_menu(state)) menu_go_back(state);
            else if (state.menu_item != 0) state.menu_item = 0;
            else state.reg_x = PACKED_ZERO;
            break;
    }
}

void act_radix(CalcState& state, KeyCode) { edit_radix(state); }

void act_equals(CalcState& state, KeyCode) {
    // RCL = fetches the value of the current row. Any register operator is dropped first, so that
    // it cannot apply to a later key.
    if (flag_test(state, FLAG_RCL) && menu_row_has_get(state)) {
        state.pending_arith = PENDING_ARITH_NONE;
        recall_value(state, menu_row_get(state));
        return;
    }
    if (rpn(state)) {
        // A number still being keyed is entered as with ENTER; the row calculates only when no
        // entry is open.
        if (state.entry_state != ENTRY_KEYING && menu_row_has_calculate(state)) {
            // A program run from the program list leaves the stack as it made it.
            const bool program_run = current_kind(state) == MenuKind::PROGRAM_LIST;
            // The menu kind was read before this call, so the answer holds even if the calculation
            // changes the menu.
            menu_row_calculate(state);
            if (!program_run) {
                enter(state);
                state.entry_state = ENTRY_MENU_VALUE;
            }
        } else {
            enter(state);
        }
        return;
    }
    // No calculation is in progress, so = belongs to the row. Without a row that calculates, the
    // key does nothing.
    if (state.entry_state == ENTRY_RESULT || state.entry_state == ENTRY_MENU_VALUE) {
        if (menu_row_has_calculate(state) && menu_row_calculate(state)) state.entry_state = ENTRY_MENU_VALUE;
        return;
    }
    // An entry that cannot become a number ends the key here, before any operator sees it.
    if (state.entry_state == ENTRY_KEYING && !calc_enter(state)) {
        state.entry_state = ENTRY_MENU_VALUE;
        return;
    }
    // An operand with no operator waiting has nothing to be applied to, so the calculation is
    // completed as it stands. If that already gives a result, the next line must not apply EQUALS
    // a second time.
    if (state.entry_state == ENTRY_OPERAND && state.op_top == -1) calc_complete(state);
    if (state.entry_state != ENTRY_RESULT) apply_operator(state, Operator::EQUALS);
}

void act_eex(CalcState& state, KeyCode) { edit_eex(state); }

struct FunctionKey {
    Function function;
    TextId message;  // NONE: no message
};
// Expects the shifted code: key_dispatch turns a held-shift code into it first, for example 103 -
// 42 = 61 for SIN. The default is left for KEY_RND, which shows no message.
FunctionKey function_of(KeyCode code) {
    switch (code) {
        case KEY_SIN: return {Function::SIN, TextId::SIN};
        case KEY_COS: return {Function::COS, TextId::COS};
        case KEY_TAN: return {Function::TAN, TextId::TAN};
        case KEY_LN: return {Function::LN, TextId::LN};
        case KEY_EXP: return {Function::EXP, TextId::EXP};
        case KEY_SQUARE: return {Function::SQUARE, TextId::SQUARE};
        case KEY_SQRT: return {Function::SQRT, TextId::SQRT};
        case KEY_FACTORIAL: return {Function::FACTORIAL, TextId::FACTORIAL};
        case KEY_INVERSE: return {Function::RECIPROCAL, TextId::RECIPROCAL};
        default: return {Function::RND, TextId::NONE};
    }
}

void act_function(CalcState& state, KeyCode code) {
    const FunctionKey key = function_of(code);
    if (key.message != TextId::NONE) set_message(state, key.message);
    apply_function(state, key.function);
}

struct BinaryKey {
    Operator op;
    TextId message;
};
// The default serves KEY_POWER, the one other key the table sends here.
BinaryKey binary_of(KeyCode code) {
    switch (code) {
        case KEY_NPR: return {Operator::NPR, TextId::NPR};
        case KEY_NCR: return {Operator::NCR, TextId::NCR};
        default: return {Operator::POW, TextId::POWER};
    }
}

void act_binary(CalcState& state, KeyCode code) {
    const BinaryKey key = binary_of(code);
    set_message(state, key.message);
    apply_operator(state, key.op);
}

void act_shift_shift(CalcState& state, KeyCode) { flag_clear(state, FLAG_SHIFT); }

void act_rand(CalcState& state, KeyCode) {
    // After STO the key sets the seed instead of drawing a number; the cleanup then drops the
    // prefix.
    if (flag_test(state, FLAG_STO)) {
        rand_seed_from(state);
        return;
    }
    set_message(state, TextId::RANDOM);
    push_random(state);
}

// From the next key on, key_press ignores every code except ON.
void act_off(CalcState& state, KeyCode) { flag_set(state, FLAG_OFF); }

void act_ans(CalcState& state, KeyCode) {
    state.pending_arith = PENDING_ARITH_NONE;
    // RPN recalls last_x; in the other modes the last answer is what X holds.
    recall_value(state, rpn(state) ? state.last_x : state.reg_x);
}

using KeyTable = std::array<KeyRow, KEY_CODE_COUNT>;

// The usual row, whose cleanup ends prefixes the key does not continue. Rows that must let RCL or
// STO live on name their cleanup themselves.
constexpr KeyRow row(KeyAction action) { return {action, KeyCleanup::PREFIXES}; }

// Later assignments replace earlier ones, so the order counts: the default for every code, the
// plain and shifted keys, the held-shift copies and last the held-shift codes with their own
// action.
constexpr KeyTable build_key_table() {
    KeyTable t{};
    // key_dispatch calls the action without testing it, so codes with no key, such as 65 or 200,
    // need one that can be called.
    for (KeyRow& r : t) r = row(act_none);

    // TVM: store, recall or solve N, I/YR, PV, PMT, FV (TVM application).
    for (KeyCode c = KEY_N; c <= KEY_FV; ++c) t[c] = row(act_catalogue_key);
    t[KEY_AMORT] = row(act_catalogue_key);  // "Start" := 1, amortization menu
    t[KEY_CASHFL] = row(act_catalogue_key);  // cash flow recall/store, cash-flow editor
    t[KEY_IRR] = row(act_catalogue_key);  // IRR menu
    t[KEY_NPV] = row(act_catalogue_key);  // NPV menu
    t[KEY_BOND] = row(act_catalogue_key);  // bond menu
    t[KEY_PERCENT] = row(act_percent);
    t[KEY_RCL] = row(act_rcl);
    t[KEY_INPUT] = row(act_input);
    t[KEY_OPEN] = row(act_open);
    t[KEY_CLOSE] = row(act_close);
    t[KEY_CHS] = row(act_change_sign);
    t[KEY_BACKSPACE] = row(act_backspace);
    t[KEY_CHORD_SELF_TEST] = row(act_catalogue_key);  // self-test menu
    t[KEY_UP] = row(act_up);
    t[KEY_DOWN] = row(act_down);
    for (KeyCode c : {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9}) t[c] = row(act_digit);
    // The cleanup differs from other keys because RCL and STO must still stand when the digit
    // after the operator arrives.
    for (KeyCode c : {KEY_DIVIDE, KEY_MULTIPLY, KEY_MINUS, KEY_PLUS}) t[c] = {act_operator, KeyCleanup::OPERATOR};
    t[KEY_CHORD_RESET_SETTINGS] = row(act_reset_settings);
    // No cleanup at all: a prefix has to survive the shift press that comes before a shifted key.
    t[KEY_SHIFT] = {act_shift, KeyCleanup::NONE};
    t[KEY_CHORD_CONTRAST_DOWN] = row(act_contrast_down);
    t[KEY_CHORD_CONTRAST_UP] = row(act_contrast_up);
    t[KEY_ON] = row(act_on);
    t[KEY_RADIX] = row(act_radix);
    t[KEY_EQUALS] = row(act_equals);

    t[KEY_N_YEARS] = row(act_catalogue_key);  // TVM: N in years
    t[KEY_ICONV] = row(act_catalogue_key);  // interest-conversion menu
    t[KEY_BEGIN] = row(act_catalogue_key);  // TVM: Begin mode
    t[KEY_PYR] = row(act_catalogue_key);  // P/YR store/recall, or the P/YR and C/YR menu
    t[KEY_END] = row(act_catalogue_key);  // TVM: End mode
    t[KEY_DEPR] = row(act_catalogue_key);  // "Year" := 1, depreciation menu
    t[KEY_DATA] = row(act_catalogue_key);  // statistics value recall/store, statistics editor
    t[KEY_STATS] = row(act_catalogue_key);  // statistics menu
    t[KEY_BRKEVEN] = row(act_catalogue_key);  // breakeven menu
    t[KEY_DATE] = row(act_catalogue_key);  // date menu
    t[KEY_PCT_CALC] = row(act_catalogue_key);  // %Calc menu
    t[KEY_STO] = row(act_sto);
    t[KEY_MEMORY] = row(act_catalogue_key);  // memory menu
    t[KEY_MODE] = row(act_catalogue_key);  // Mode menu; RCL Mode, STO Mode
    t[KEY_MACRO] = row(act_catalogue_key);  // program list (with extended features)
    t[KEY_EEX] = row(act_eex);
    t[KEY_RESET] = row(act_catalogue_key);  // reset menu
    t[KEY_INSERT] = row(act_menu_key);  // Mode: the power-on text editor; data editors: insert a row
    for (KeyCode c :
         {KEY_SIN, KEY_COS, KEY_TAN, KEY_LN, KEY_EXP, KEY_SQUARE, KEY_SQRT, KEY_FACTORIAL, KEY_INVERSE, KEY_RND})
        t[c] = row(act_function);
    t[KEY_MATH] = row(act_catalogue_key);  // Math lists
    t[KEY_DEL] = row(act_menu_key);  // data editors: delete the row
    t[KEY_SHIFT_SHIFT] = row(act_shift_shift);
    t[KEY_RAND] = row(act_rand);
    for (KeyCode c : {KEY_POWER, KEY_NPR, KEY_NCR}) t[c] = row(act_binary);
    t[KEY_OFF] = row(act_off);
    t[KEY_ANS] = row(act_ans);

    // Held shift: the shifted key's action, except for the codes with their own.
    for (KeyCode c = KEY_HELD; c <= KEY_HELD + 41; ++c) {
        // Codes 84..125 copy rows 42..83, which must therefore be complete by now: 95 takes over
        // the row of KEY_STO, 53.
        t[c] = t[c - KEY_SHIFTED];
        // Makes key_dispatch subtract 42 before the call, so the action sees the shifted code it
        // knows.
        t[c].as_shifted = true;
    }
    // These three replace copies made by the loop, so they must come after it; 93 would otherwise
    // act as KEY_DATE, 51. As fresh rows they are not marked as_shifted, and the catalogue is
    // asked for the code itself.
    t[KEY_BLACK_SCHOLES] = row(act_catalogue_key);  // Black-Scholes menu (extended features)
    t[KEY_RUN_STOP] = row(act_catalogue_key);  // continue the program (extended features)
    t[KEY_SOLVE] = row(act_catalogue_key);  // FLAG_SOLVE, "SOLVE" (extended features)
    return t;
}

// Built during compilation, so an index outside the 256 rows in build_key_table is a compile
// error.
constexpr KeyTable KEY_TABLE = build_key_table();

}  // namespace

const KeyRow& key_row(KeyCode code) {
    // Static because the caller receives a reference to it. A code out of range does nothing but
    // still gets the prefix cleanup, like a key without an action.
    static constexpr KeyRow nothing{act_none, KeyCleanup::PREFIXES};
    if (code < 0 || code >= KEY_CODE_COUNT) return nothing;
    return KEY_TABLE[code];
}
