/*
 * Edits the text of a PRINT step directly in program memory, while PREFIX_TEXT in prgm_prefix
 * marks the entry as open. text_entry_begin makes the current step a text step if it isn't one;
 * text_entry_key then applies each key at the end of that text. No cursor or copy is kept between
 * keys: current_text finds and checks the step again each time.
 */
#include "programs/text_entry.h"

#include "core/calc_state.h"
#include "keyboard/keyboard.h"
#include "programs/editor_prefix.h"
#include "programs/program_memory.h"
#include "programs/program_steps.h"
#include "programs/step_edit.h"
#include "programs/step_position.h"

namespace {

constexpr int FIRST_CHARACTER = 32;  // codes below are skipped
constexpr int CHARACTER_COUNT = 256 - FIRST_CHARACTER;
constexpr int BIG_STEP = 10;
constexpr std::uint8_t NEW_CHARACTER = 'a';
constexpr std::uint8_t LONE_CHARACTER = 'A';

struct TextStep {
    // Stays -1 when the current step is no well-formed text step; callers test for that before
    // they touch memory.
    int position = -1;  // of the PRINT byte
    int length = 0;  // characters
};

// The current step as a text step whose text ends with its zero byte.
TextStep current_text(const CalcState& state) {
    const int position = step_position(state);
    const int p = state.prgm_current;
    if (position < 0 || p >= PROGRAM_COUNT || position >= program_end(state, p) || state.prgm_step == 0) return {};
    const Step step = step_decode(state, position);
    const int n = step_operand(step);
    // The length covers the PRINT byte, n characters and the zero byte. For "AB" at position 10
    // the characters are at 11 and 12, the zero at 13, and the length is 4.
    if (step_code(step) != STEP_PRINT || n < 1 || step_length(step) != n + 2 || prgm_byte(state, position + 1 + n) != 0)
        return {};
    return {position, n};
}

int last_character_position(const TextStep& text) { return text.position + text.length; }

// Up and Down: the last character moves through the codes 32..255, wrapping.
bool change_last(CalcState& state, int delta) {
    const TextStep text = current_text(state);
    if (text.position < 0) return false;
    std::uint8_t& c = state.prgm_memory[last_character_position(text)];
    const int from = c < FIRST_CHARACTER ? 0 : c - FIRST_CHARACTER;
    // The remainder of a negative number is negative in C++, hence the second one. From code 32
    // with delta -1: -1 + 224 = 223, which gives code 255.
    const int to = ((from + delta) % CHARACTER_COUNT + CHARACTER_COUNT) % CHARACTER_COUNT;
    c = static_cast<std::uint8_t>(FIRST_CHARACTER + to);
    return true;
}

// The character a key sets as the last one, or 0.
char key_character(KeyCode code) {
    const int d = key_digit(code);
    if (d >= 0) return static_cast<char>('0' + d);
    switch (code) {
        case KEY_MULTIPLY: return '*';
        case KEY_DIVIDE: return '/';
        case KEY_MINUS: return '-';
        case KEY_PLUS: return '+';
        case KEY_PERCENT: return '%';
        case KEY_EQUALS: return '=';
        case KEY_RADIX: return '?';
        case KEY_CHS: return ' ';
        // Zero marks a key without a character; text_entry_key then leaves the text alone.
        default: return 0;
    }
}

}  // namespace

bool current_step_is_text(const CalcState& state) { return current_text(state).position >= 0; }

void text_entry_begin(CalcState& state) {
    if (!current_step_is_text(state)) {
        const std::uint8_t step[] = {STEP_PRINT, LONE_CHARACTER, 0};
        // When the insertion fails, the prefix stays unset and no entry opens.
        if (!step_insert(state, step, sizeof step)) return;
        // The new step stays the current one while its text is typed.
        state.prgm_step = static_cast<std::uint16_t>(state.prgm_step - 1);
    }
    state.prgm_prefix = PREFIX_TEXT;
}

void text_entry_key(CalcState& state, KeyCode code) {
    const TextStep text = current_text(state);
    // If the current step is no longer a text step, the key only closes the entry.
    if (text.position < 0) {
        state.prgm_prefix = 0;
        return;
    }
    const int p = state.prgm_current;
    switch (code) {
        case KEY_ON:
            state.prgm_prefix = 0;
            // Moves on past the text step, which text_entry_begin kept current.
            state.prgm_step = static_cast<std::uint16_t>(state.prgm_step + 1);
            return;
        case KEY_INPUT:
            // The new character goes in where the zero byte stands, so the zero still ends the
            // text. At STEP_TEXT_MAX the key does nothing, without a notice.
            if (text.length < STEP_TEXT_MAX &&
                !prgm_insert_bytes(state, p, last_character_position(text) + 1, &NEW_CHARACTER, 1, PRGM_TEXT_LIMIT))
                editor_notice(state, NOTICE_NO_ROOM);
            return;
        case KEY_BACKSPACE:
            // The text never becomes empty, since current_text rejects a length below 1: a lone
            // character turns into "A" instead.
            if (text.length > 1) prgm_remove_bytes(state, p, last_character_position(text), 1);
            else state.prgm_memory[last_character_position(text)] = LONE_CHARACTER;
            return;
        case KEY_UP: repeat_while_held(state, change_last, 1, KEY_UP); return;
        case KEY_DOWN: repeat_while_held(state, change_last, -1, KEY_DOWN); return;
        case KEY_UP + KEY_HELD: repeat_while_held(state, change_last, BIG_STEP, KEY_UP); return;
        case KEY_DOWN + KEY_HELD: repeat_while_held(state, change_last, -BIG_STEP, KEY_DOWN); return;
        default: break;
    }
    // Replaces the last character and adds none. To get "A5" from "A", INPUT first makes "Aa",
    // then 5 overwrites the "a".
    if (const char c = key_character(code); c != 0)
        state.prgm_memory[last_character_position(text)] = static_cast<std::uint8_t>(c);
}
