// Display composition: display_refresh builds the top line (message, row
// label or error text) and the number line (the edit line or the value
// shown) from the calculator state and draws them and the indicators.
#include "core/display.h"

#include <cstdint>
#include <cstring>

#include "calc/entry.h"
#include "calc/shown_value.h"
#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/key_codes.h"
#include "decimal/bcd_convert.h"
#include "menus/current_row.h"
#include "menus/menu.h"
#include "texts/texts.h"

namespace {

// The kind nibble of a word that is no number but a marker whose low word
// the number line shows as an exponent ("E" and its digits).
constexpr unsigned DISPLAY_MARKER_KIND = 0xF;

// Copies at most size - 1 bytes of a text (which need not be terminated
// within them) and terminates the copy.
void copy_text(char* out, std::size_t size, const char* text, std::size_t limit) {
    const std::size_t n = strnlen(text, limit < size - 1 ? limit : size - 1);
    std::memmove(out, text, n);
    out[n] = '\0';
}

void append_text(char* out, std::size_t size, const char* text) {
    const std::size_t used = strnlen(out, size - 1);
    copy_text(out + used, size - used, text, size);
}

const char* error_text(const CalcState& state, int code) {
    if (code < 2 || code > ERR_LAST_WITH_TEXT) return "";
    return text_lookup(state, text_error_id(code));
}

// The number line's text for the shown value v; may append a stored
// failure's ": " and error text to top_text.
void compose_value(CalcState& state, PackedReal v) {
    char* out = state.bottom_text;
    out[0] = '\0';
    if (packed_kind_nibble(v) == DISPLAY_MARKER_KIND) {  // a marker: its number goes to the exponent digits
        char digits[11];
        int n = 0;
        std::uint32_t k = v.lo;
        do {
            digits[n++] = static_cast<char>('0' + k % 10);
            k /= 10;
        } while (k != 0);
        int at = 0;
        out[at++] = 'E';
        while (n > 0) out[at++] = digits[--n];
        out[at] = '\0';
        return;
    }
    const BcdReal x = bcd_unpack(v);
    if (bcd_is_finite(x)) {
        const bool comma = flag_test(state, FLAG_DECIMAL_COMMA);
        const std::uint32_t mark = comma ? ',' : '.';
        const std::uint32_t separator = flag_test(state, FLAG_THOUSANDS) ? (comma ? '.' : ',') : 0;
        const std::uint32_t chars = mark | separator << 8 | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
        // A menu may show its values with decimals of its own.
        const int own = current_table(state).decimals;
        const int fix = own != MENU_DECIMALS_AS_SET ? own : fix_digits_get(state);
        const std::uint32_t limits = 12u | 15u << 8 | static_cast<std::uint32_t>(fix >= 0 ? fix : 0) << 16;
        unsigned flags = (fix >= 0 ? BCD_FMT_FIXED : BCD_FMT_ALL) | BCD_FMT_WEEKDAY;
        if (flag_test(state, FLAG_DATE_DMY)) flags |= BCD_FMT_DAY_FIRST;
        static_assert(BOTTOM_TEXT_SIZE >= 20, "bcd_format writes up to 19 characters and the NUL");
        if (bcd_format(x, out, chars, limits, flags) == nullptr) out[0] = '\0';
        return;
    }
    if (x.kind == KIND_INVALID && x.exponent > 1) {
        append_text(state.top_text, TOP_TEXT_SIZE, ": ");
        append_text(state.top_text, TOP_TEXT_SIZE, error_text(state, x.exponent));
    }
}

void draw_all_indicators(LcdImage& image, const CalcState& state) {
    const bool shift_held = (core_host().pressedKeys() >> KEY_SHIFT) & 1;
    set_indicator(image, IND_SHIFT, flag_test(state, FLAG_SHIFT) || shift_held);
    set_indicator(image, IND_MENU_VALUE, flag_test(state, FLAG_MENU_VALUE) && state.entry_state == ENTRY_MENU_VALUE);
    set_indicator(image, IND_RPN, state.op_mode == MODE_RPN);
    set_indicator(image, IND_CAL_360, flag_test(state, FLAG_CAL_360));
    set_indicator(image, IND_RADIANS, state.angle_mode == 0);
    set_indicator(image, IND_RCL, flag_test(state, FLAG_RCL));
    set_indicator(image, IND_STO, flag_test(state, FLAG_STO));
    set_indicator(image, IND_BEGIN, flag_test(state, FLAG_BEGIN));
    set_indicator(image, IND_FLAG3, flag_test(state, FLAG_RESERVED_3));
    bool input = menu_row_has_input(state);
    bool calculate = menu_row_has_calculate(state);
    const MenuIndicatorHandler own = current_table(state).indicators;
    if (own != nullptr) own(state, input, calculate);
    set_indicator(image, IND_CALCULATE, calculate);
    set_indicator(image, IND_INPUT, input);
}

}  // namespace

void draw_indicators(const CalcState& state) { draw_all_indicators(core_host().lcdImage(), state); }

const char* top_line_source(CalcState& state) {
    if (state.pending_action != ACTION_NONE) return state.message;
    if (state.error >= 2) return error_text(state, state.error);
    if (!in_base_menu(state) || state.menu_item != 0) return item_label(state);
    return state.message;
}

void display_refresh(CalcState& state, bool force) {
    CoreHost& host = core_host();
    if (flag_test(state, FLAG_OFF)) {
        host.setBlink(false);
        state.top_scroll = TOP_SCROLL_NONE;
        LcdImage& image = host.lcdImage();
        for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(image, w, 0);
        return;
    }
    if (!force && flag_test(state, FLAG_DISPLAY_VALID)) return;
    flag_set(state, FLAG_DISPLAY_VALID);

    const char* source = top_line_source(state);
    // message may come from a state file without its NUL: never read past it.
    copy_text(state.top_text, TOP_TEXT_SIZE, source, TOP_TEXT_SIZE);

    const bool keying = state.entry_state == ENTRY_KEYING;
    if (state.error >= 2) {
        state.bottom_text[0] = '\0';
    } else if (keying) {
        edit_text(state, state.bottom_text, BOTTOM_TEXT_SIZE);
    } else {
        compose_value(state, display_value(state, true));
    }

    host.setBlink(false);
    draw_number_line(state.bottom_text);
    draw_top_line(state, state.top_text);
    draw_indicators(state);

    if (keying && host.keyQueueEmpty()) {
        // The other phase of the blink: the same display without the cursor.
        char cut[BOTTOM_TEXT_SIZE];
        copy_text(cut, sizeof cut, state.bottom_text, BOTTOM_TEXT_SIZE);
        if (char* cursor = std::strrchr(cut, '_')) *cursor = '\0';
        host.swapLcdImages();
        LcdImage& image = host.lcdImage();
        draw_number_line(image, cut);
        draw_text(image, state.top_text, 0, false);
        draw_all_indicators(image, state);
        state.top_scroll = TOP_SCROLL_NONE;
        host.setBlink(true);
        host.swapLcdImages();
    }
}
