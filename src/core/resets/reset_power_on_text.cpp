// The power-on text editor (kind 2, opened by Insert on the Mode menu's
// language row): a text of up to seven characters, shown when the
// calculator is switched on. INPUT appends "A", "=" removes the last
// character, Up and Down step the last character through the codes 32..255.
#include <cstring>

#include "menus/menu.h"

namespace {

constexpr int POWER_ON_TEXT_MAX = POWER_ON_TEXT_SIZE - 1;
constexpr unsigned char FIRST_CODE = 32;
constexpr unsigned char LAST_CODE = 255;

int text_length(const CalcState& state) { return static_cast<int>(strnlen(state.power_on_text, POWER_ON_TEXT_MAX)); }

ErrorCode editor_enter(CalcState& state) {
    state.power_on_text[POWER_ON_TEXT_MAX] = '\0';
    return ERR_NONE;
}

const char* editor_label(const CalcState& state, int) { return state.power_on_text; }

bool append_letter(CalcState& state, int) {
    const int n = text_length(state);
    if (n < POWER_ON_TEXT_MAX) {
        state.power_on_text[n] = 'A';
        state.power_on_text[n + 1] = '\0';
    }
    return false;
}

bool remove_last(CalcState& state, int) {
    const int n = text_length(state);
    if (n > 0) state.power_on_text[n - 1] = '\0';
    return false;
}

bool step_last(CalcState& state, int direction, bool* repeat) {
    if (text_length(state) == 0) append_letter(state, 0);
    const int last = text_length(state) - 1;
    auto code = static_cast<unsigned char>(state.power_on_text[last]);
    if (direction == 1) code = code >= LAST_CODE || code < FIRST_CODE ? FIRST_CODE : code + 1;
    else code = code <= FIRST_CODE ? LAST_CODE : code - 1;
    state.power_on_text[last] = static_cast<char>(code);
    *repeat = true;
    return true;
}

constexpr MenuRow EDITOR_ROWS[] = {
    {.label = editor_label, .input = append_letter, .calculate = remove_last},
};

}  // namespace

const MenuTable POWER_ON_TEXT_MENU{
    .kind = MenuKind::RESET, .on_enter = editor_enter, .on_key = step_last, .rows = EDITOR_ROWS};
