#include "programs/program_list.h"

#include "core/calc_state.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "memory/memory_rows.h"
#include "menus/menu.h"
#include "programs/program_editor.h"
#include "programs/program_keys.h"
#include "programs/program_memory.h"
#include "programs/program_run.h"
#include "programs/program_steps.h"
#include "texts/texts.h"

namespace {

constexpr int CHECKSUM_SCALE = 1000;
// The list's value, length.checksum, always shows its three decimals.
constexpr std::int8_t LIST_DECIMALS = 3;

int selected(const CalcState& state) { return state.prgm_selected < PROGRAM_COUNT ? state.prgm_selected : 0; }

ErrorCode list_enter(CalcState& state) {
    flag_clear(state, FLAG_RUNNING);
    state.prgm_selected = static_cast<std::uint8_t>(selected(state));
    return ERR_NONE;
}

// Up (1) and Down (0) choose the program, wrapping between 9 and 0; the
// key stops repeating at 0 going up and at 9 going down.
bool list_key(CalcState& state, int direction, bool* repeat) {
    int p = selected(state);
    if (direction == 1) p = p == 0 ? PROGRAM_COUNT - 1 : p - 1;
    else p = p == PROGRAM_COUNT - 1 ? 0 : p + 1;
    state.prgm_selected = static_cast<std::uint8_t>(p);
    *repeat = direction == 1 ? p != 0 : p != PROGRAM_COUNT - 1;
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
    return true;
}

// "Prgm  n" ("Solve n" while SOLVE waits for its variable), or the text of
// a first step that is a text step; inverted for a program bound to a key.
const char* list_label(const CalcState& state, int) {
    static char label[STEP_TEXT_MAX + 2];  // work buffer: the display copies the label at once
    const int p = selected(state);
    int at = 0;
    const bool empty = program_is_empty(state, p);
    const int begin = program_begin(state, p);
    if (!empty && header_key(state.prgm_memory[begin]) >= 0) label[at++] = TEXT_INVERSE;
    const Step first = empty || begin + 1 >= program_end(state, p) ? STEP_NONE : step_decode(state, begin + 1);
    if (step_code(first) == STEP_PRINT && first != STEP_NONE) {
        for (int i = 0; i < step_operand(first); ++i) label[at++] = static_cast<char>(prgm_byte(state, begin + 2 + i));
    } else {
        const char* name = flag_test(state, FLAG_SOLVE) ? "Solve  " : "Prgm   ";
        for (int i = 0; name[i] != '\0'; ++i) label[at++] = name[i];
        label[at - 1] = static_cast<char>('0' + p);
    }
    label[at] = '\0';
    return label;
}

// length + checksum / 1000: the checksum is the sum, modulo 256, of the
// bytes after the header weighted length - 1 down to 1.
PackedReal list_value(CalcState& state, int) {
    const int p = selected(state);
    const int begin = program_begin(state, p);
    const int length = program_end(state, p) - begin;
    int checksum = 0;
    for (int k = 1; k < length; ++k) checksum = (checksum + state.prgm_memory[begin + k] * (length - k)) % 256;
    BcdReal value;
    bcd_from_int(length * CHECKSUM_SCALE + checksum, value);
    BcdReal scale;
    bcd_from_int(CHECKSUM_SCALE, scale);
    const ErrorCode status = bcd_div(value, scale, value);
    return menu_result(value, status);
}

bool list_edit(CalcState& state, int) {
    if (flag_test(state, FLAG_RUNNING)) return false;  // a running program never edits
    return !editor_open(state);
}

bool list_run(CalcState& state, int) {
    if (flag_test(state, FLAG_RUNNING)) return false;
    state.prgm_current = static_cast<std::uint8_t>(selected(state));
    prgm_run(state, true, true);
    return false;
}

constexpr MenuRow LIST_ROWS[] = {
    {.label = list_label, .get = list_value, .input = list_edit, .calculate = list_run},
};

constexpr KeyCode PROGRAM_KEYS[] = {KEY_MACRO, KEY_RUN_STOP, KEY_SOLVE};

constexpr MenuKind RESET_FROM[] = {MenuKind::PROGRAM_LIST};

}  // namespace

// The confirmed deletion of every program (ActionId::DELETE_PROGRAMS).
void delete_all_programs(CalcState& state) {
    for (std::uint16_t& start : state.prgm_start) start = 0;
    state.prgm_selected = 0;
    state.prgm_step = PRGM_STEP_NONE;  // nothing is left to go on with
    state.message[0] = '\0';
}

const MenuTable PROGRAM_LIST_MENU{
    .kind = MenuKind::PROGRAM_LIST,
    .on_enter = list_enter,
    .on_key = list_key,
    .rows = LIST_ROWS,
    .keys = PROGRAM_KEYS,
    .key_action = program_key_action,
    .reset = {.clear = delete_all_programs, .row = PROGRAM_BYTES_ROW, .opened_from = RESET_FROM},
    .decimals = LIST_DECIMALS};

void program_list_open(CalcState& state) { menu_enter(state, MenuId::PROGRAM_LIST, false, true); }

void program_list_ask_delete(CalcState& state) {
    confirm(state, ActionId::DELETE_PROGRAM, TextId::ASK_DELETE_PROGRAMS);
}

void action_delete_program(CalcState& state) {
    program_delete(state, selected(state));
    // Offsets of a run waiting for R/S would point at moved bytes.
    state.prgm_step = PRGM_STEP_NONE;
    for (std::uint16_t& ret : state.prgm_returns) ret = 0;
}
