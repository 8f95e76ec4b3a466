/*
 * Builds the short text for a program step, reading the state without changing it. step_text picks
 * between a held run position, an instruction only partly keyed, and the step at the editor's
 * place. The last goes through step_text_at, which keeps a program's header byte apart from
 * ordinary instructions. Text is written through a TextBuilder over the caller's buffer, so it is
 * terminated and cut to fit.
 */
#include "programs/step_text.h"

#include "core/calc_state.h"
#include "programs/editor_prefix.h"
#include "programs/program_memory.h"
#include "programs/step_position.h"

namespace {

// Appends to out, cut to fit.
class TextBuilder {
public:
    explicit TextBuilder(char (&out)[STEP_TEXT_SIZE]) : out_(out) { out_[0] = '\0'; }
    TextBuilder& add(const char* text) {
        // One place stays reserved for the terminator: with a size of 24, at_ stops at 23 and the
        // rest is dropped silently.
        for (; *text != '\0' && at_ < STEP_TEXT_SIZE - 1; ++text) out_[at_++] = *text;
        out_[at_] = '\0';
        return *this;
    }
    TextBuilder& add(char c) {
        if (at_ < STEP_TEXT_SIZE - 1) out_[at_++] = c;
        out_[at_] = '\0';
        return *this;
    }
    // Shows only the last decimal digit, so 47 takes two calls: digit(4), then digit(47).
    TextBuilder& digit(int d) { return add(static_cast<char>('0' + d % 10)); }

private:
    char (&out_)[STEP_TEXT_SIZE];
    int at_ = 0;
};

constexpr const char* NOTHING = "___";
constexpr const char* MOVE_NAME = "Go> ";

void header_text(TextBuilder& text, std::uint8_t header) {
    const int code = header_key(header);
    if (code < 0) text.add(NOTHING);
    else if (code >= KEY_HELD) text.add("SH").add(key_name(code - KEY_HELD));
    else text.add(key_name(code));
}

void decoded_text(const CalcState& state, int position, Step step, TextBuilder& text) {
    const int code = step_code(step);
    if (is_label_instruction(code)) {
        // Labels take two digits with a leading zero: operand 7 gives 0, then 7.
        text.add(key_name(code)).digit(step_operand(step) / 10).digit(step_operand(step));
    } else if (is_digit_instruction(code)) {
        text.add(key_name(code)).digit(step_operand(step));
    } else if (code == STEP_STO || code == STEP_RCL) {
        text.add(key_name(code));
        // The length tells how many operand keys the step holds: one at length 2, two at length 3.
        if (step_length(step) >= 2) text.add(' ').add(key_name(step_operand(step)));
        if (step_length(step) >= 3) text.add(' ').add(key_name(step_operand_2(step)));
    } else if (code == STEP_PRINT) {
        for (int i = 0; i < step_operand(step); ++i) text.add(static_cast<char>(prgm_byte(state, position + 1 + i)));
    } else if (code >= PRGM_HEADER_BOUND) {
        text.add(NOTHING);  // the next program's header: past the last step
    } else {
        text.add(key_name(code));
    }
}

bool is_program_start(const CalcState& state, int position) {
    for (int p = 0; p < PROGRAM_COUNT; ++p)
        if (!program_is_empty(state, p) && program_begin(state, p) == position) return true;
    return false;
}

}  // namespace

void step_text_at(const CalcState& state, int position, char (&out)[STEP_TEXT_SIZE]) {
    TextBuilder text(out);
    const Step step = step_decode(state, position);
    if (step == STEP_NONE) {
        text.add(NOTHING);
    } else if (is_program_start(state, position)) {
        // A header byte means a key binding, so this test comes before the byte is shown as an
        // instruction.
        header_text(text, prgm_byte(state, position));
    } else {
        decoded_text(state, position, step, text);
    }
}

void step_text(const CalcState& state, char (&out)[STEP_TEXT_SIZE]) {
    const EditorPrefix prefix = editor_prefix(state.prgm_prefix);
    if (run_position_held(state)) {
        const Step step = step_decode(state, state.prgm_step);
        TextBuilder text(out);
        // While a run position is held, a header shows "___" and not its bound key, unlike in
        // step_text_at.
        if (step == STEP_NONE || is_program_start(state, state.prgm_step)) text.add(NOTHING);
        else decoded_text(state, state.prgm_step, step, text);
        return;
    }
    // Typed text goes straight into program memory, so the TEXT prefix shows the stored step as it
    // stands.
    if (prefix.kind == PrefixKind::NONE || prefix.kind == PrefixKind::TEXT) {
        const int position = step_position(state);
        // The editor's place after the last step shows as nothing.
        const bool past_end = state.prgm_current < PROGRAM_COUNT &&
                              position == program_end(state, state.prgm_current) && state.prgm_step != 0;
        // This position may hold the next program's header, whose key step_text_at would show.
        if (past_end) {
            TextBuilder(out).add(NOTHING);
            return;
        }
        step_text_at(state, position, out);
        return;
    }
    TextBuilder text(out);
    if (prefix.kind == PrefixKind::STO || prefix.kind == PrefixKind::RCL) {
        text.add(key_name(prefix.kind == PrefixKind::STO ? STEP_STO : STEP_RCL));
        if (prefix.operator_index >= 0) text.add(' ').add(key_name(sto_rcl_operator_code(prefix.operator_index)));
        text.add(" _");
        return;
    }
    text.add(prefix.move ? MOVE_NAME : key_name(prefix.code));
    // Digit instructions wait for one digit, others for two: "__" at first, then "4_" once 4 is
    // keyed.
    if (is_digit_instruction(prefix.code)) text.add('_');
    else if (prefix.first_digit < 0) text.add("__");
    else text.digit(prefix.first_digit).add('_');
}
