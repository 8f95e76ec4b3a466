// Display composition: text on the dot-matrix top line, the seven-segment
// number line, the indicators, and display_refresh, which builds both lines
// from the calculator state. Every word of the image is published whole
// (lcd_word_store) because the window thread paints it while we draw.
#include "core/display.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "calc/entry.h"
#include "calc/evaluation.h"
#include "display/font.h"
#include "core/key_codes.h"
#include "keys/key_menu_bridge.h"
#include "programs/program_keys.h"
#include "texts/texts.h"
#include "decimal/bcd_convert.h"

namespace {

// Top line: columns 0..32 of row r lie in word ROW_WORD[r], bits 6..38;
// columns 33..42 lie in word COLUMN_WORD[k - 33], bit 5 - r.
constexpr int ROW_WORD[TOP_LINE_ROWS] = {6, 7, 8, 9, 0, 1};
constexpr int COLUMN_WORD[10] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
constexpr int ROW_SPLIT = 33;
constexpr std::uint64_t ROW_BITS = (std::uint64_t{1} << ROW_SPLIT) - 1;
constexpr std::uint64_t LINE_BITS = (std::uint64_t{1} << TOP_LINE_COLUMNS) - 1;

// Number line: pixel of segment s (0 top, 1 upper left, 2 upper right,
// 3 middle, 4 lower left, 5 lower right, 6 bottom, 7 point, 8 comma tail)
// of position -1 ... 15 (row index position + 1); -1: no such segment.
constexpr int NUMBER_POSITIONS = 17;
constexpr int SEGMENTS = 9;
constexpr int SEGMENT_PIXEL[NUMBER_POSITIONS][SEGMENTS] = {
    {-1, -1, -1, 206, -1, -1, -1, -1, -1},  // -1: mantissa sign
    {87, 86, 88, 127, 126, 167, 166, 208, 207},  // 0
    {89, 128, 130, 129, 168, 170, 169, 210, 209},  {91, 90, 92, 131, 171, 132, 211, 172, 212},
    {94, 93, 134, 133, 173, 174, 213, 175, 214},   {96, 95, 97, 136, 135, 176, 215, 217, 216},
    {98, 137, 139, 138, 177, 179, 178, 219, 218},  {100, 99, 101, 140, 180, 141, 220, 181, 221},
    {103, 102, 143, 142, 182, 183, 222, 184, 223}, {105, 104, 106, 145, 144, 185, 224, 226, 225},
    {107, 146, 148, 147, 186, 188, 187, 228, 227}, {109, 108, 110, 149, 189, 150, 229, 190, 230},
    {112, 111, 152, 151, 191, 192, 231, 233, 232},  // 11
    {-1, -1, -1, 153, -1, -1, -1, -1, -1},  // 12: exponent sign
    {114, 113, 154, 194, 193, 235, 234, -1, -1},  // 13
    {116, 115, 156, 155, 195, 196, 236, -1, -1},   {158, 117, 198, 157, 197, 238, 237, -1, -1},  // 15
};
constexpr int LAST_MANTISSA_POSITION = 11;
constexpr int EXPONENT_SIGN_POSITION = 12;
constexpr int FIRST_EXPONENT_POSITION = 13;
constexpr int LAST_POSITION = 15;

// The kind nibble of a word that is no number but a marker whose low word
// the number line shows as an exponent ("E" and its digits).
constexpr unsigned DISPLAY_MARKER_KIND = 0xF;

constexpr std::array<std::uint64_t, LCD_WORDS> number_line_masks() {
    std::array<std::uint64_t, LCD_WORDS> masks{};
    for (const auto& position : SEGMENT_PIXEL)
        for (int p : position)
            if (p >= 0) masks[p / 40] |= std::uint64_t{1} << (p % 40);
    return masks;
}
constexpr auto NUMBER_LINE_MASK = number_line_masks();

constexpr std::uint16_t SEG_MIDDLE = 0x08;
constexpr std::uint16_t SEG_POINT = 0x80;
constexpr std::uint16_t SEG_COMMA = 0x180;
constexpr std::uint8_t DIGIT_SEGMENTS[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
constexpr std::uint8_t LETTER_SEGMENTS[26] = {
    0x3F, 0x7A, 0x53, 0x7C, 0x5B, 0x1B, 0x7B, 0x3E, 0x12, 0x64, 0x1A, 0x52, 0x37,  // A..M
    0x38, 0x78, 0x3B, 0x2B, 0x18, 0x6B, 0x1A, 0x76, 0x76, 0x00, 0x00, 0x6E, 0x5D,  // N..Z
};

std::uint16_t segments_of(unsigned char ch) {
    if (ch >= '0' && ch <= '9') return DIGIT_SEGMENTS[ch - '0'];
    if (ch >= 'A' && ch <= 'Z') return LETTER_SEGMENTS[ch - 'A'];
    if (ch >= 'a' && ch <= 'z') return LETTER_SEGMENTS[ch - 'a'];
    switch (ch) {
        case '[': return 0x53;
        case ']': return 0x65;
        case '_': return 0x40;
        case '-': return SEG_MIDDLE;
        default: return 0;
    }
}

void store_masked(LcdImage& image, int w, std::uint64_t mask, std::uint64_t bits) {
    lcd_word_store(image, w, (lcd_word_load(image, w) & ~mask) | (bits & mask));
}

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

// The label of the current row, in the display language.
const char* current_item_label(const CalcState& state) { return menu_row_label(state); }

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
        // The program list's length.checksum always shows its three decimals.
        const int fix = program_list_current(state) ? PROGRAM_LIST_DECIMALS : fix_digits_get(state);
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
    program_indicators(state, input, calculate);
    set_indicator(image, IND_CALCULATE, calculate);
    set_indicator(image, IND_INPUT, input);
}

}  // namespace

int top_line_pixel(int row, int column) {
    if (row < 0 || row >= TOP_LINE_ROWS || column < 0 || column >= TOP_LINE_COLUMNS) return -1;
    if (column < ROW_SPLIT) return 40 * ROW_WORD[row] + 6 + column;
    return 40 * COLUMN_WORD[column - ROW_SPLIT] + (5 - row);
}

int number_segment_pixel(int pos, int seg) {
    if (pos < -1 || pos > LAST_POSITION || seg < 0 || seg >= SEGMENTS) return -1;
    return SEGMENT_PIXEL[pos + 1][seg];
}

int indicator_pixel(int number) {
    const int word = number % 16;
    const int bit = number / 16;
    if (number < 0 || word >= LCD_WORDS || bit >= 40) return -1;
    return 40 * word + bit;
}

int draw_text(LcdImage& image, const char* text, int offset, bool wrap) {
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const bool inverse = start[0] == static_cast<unsigned char>(TEXT_INVERSE);
    if (inverse) {
        ++start;
        --offset;
    }
    constexpr int GAP = 5;  // the end of a wrapping text counts as a space

    // Skip the characters scrolled out at the left.
    const unsigned char* p = start;
    int x = offset;
    int wraps = 0;
    bool empty = false;
    for (;;) {
        if (*p == '\0') {
            if (!wrap) {
                empty = true;
                break;
            }
            if (GAP > x) break;
            x -= GAP;
            p = start;
            ++wraps;
            continue;
        }
        const int w = font_width(*p);
        if (w > x) break;
        x -= w;
        ++p;
    }

    std::uint64_t rows[TOP_LINE_ROWS] = {};
    int result = 0;
    if (!empty) {
        int column = -x;
        while (column <= TOP_LINE_COLUMNS) {
            if (*p == '\0') {
                if (!wrap) break;
                column += GAP;
                p = start;
                continue;
            }
            const std::uint32_t glyph = font_glyph(*p);
            for (int r = 0; r < TOP_LINE_ROWS; ++r) {
                const std::uint64_t bits = (glyph >> (5 * r)) & 0x1F;
                rows[r] |= column >= 0 ? bits << column : bits >> -column;
            }
            column += font_width(*p);
            ++p;
        }
        result = wrap ? wraps : (*p != '\0' ? TOP_LINE_FIT : column - 1);
        for (auto& row : rows) {
            if (inverse) row = ~row;
            row &= LINE_BITS;
        }
    }

    std::uint64_t words[LCD_WORDS] = {};
    for (int r = 0; r < TOP_LINE_ROWS; ++r) {
        words[ROW_WORD[r]] |= (rows[r] & ROW_BITS) << 6;
        for (int k = ROW_SPLIT; k < TOP_LINE_COLUMNS; ++k)
            if ((rows[r] >> k) & 1) words[COLUMN_WORD[k - ROW_SPLIT]] |= std::uint64_t{1} << (5 - r);
    }
    for (int w = 0; w < LCD_WORDS; ++w) {
        const bool has_row = w <= 1 || w >= 6;
        const std::uint64_t mask = 0x3F | (has_row ? ROW_BITS << 6 : 0);
        store_masked(image, w, mask, words[w]);
    }
    return result;
}

int draw_text(const char* text, int offset, bool wrap) { return draw_text(core_host().lcdImage(), text, offset, wrap); }

void draw_top_line(CalcState& state, const char* text) {
    const int result = draw_text(text, 0, false);
    state.top_scroll = result < TOP_LINE_FIT ? TOP_SCROLL_NONE : 0;
}

bool scroll_step(CalcState& state) {
    if (state.top_scroll == TOP_SCROLL_NONE) return false;
    state.top_scroll = state.top_scroll == TOP_SCROLL_NONE - 1 ? 0 : state.top_scroll + 1;
    char text[TOP_TEXT_SIZE];
    copy_text(text, sizeof text, state.top_text, TOP_TEXT_SIZE);
    if (draw_text(text, state.top_scroll, true) > 1) state.top_scroll = TOP_SCROLL_NONE;
    return state.top_scroll != TOP_SCROLL_NONE;
}

void draw_number_line(LcdImage& image, const char* text) {
    std::uint16_t pattern[NUMBER_POSITIONS] = {};  // index: position + 1
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    if (*p == '-') {
        pattern[0] = SEG_MIDDLE;
        ++p;
    }
    int pos = 0;
    int last = -1;  // the position a following "." or "," marks; -1: none
    bool in_exponent = false;
    for (; *p != '\0'; ++p) {
        const unsigned char ch = *p;
        if ((ch == '.' || ch == ',') && last >= 0) {
            pattern[last + 1] |= ch == '.' ? SEG_POINT : SEG_COMMA;
            last = -1;
            continue;
        }
        if (ch == 'E' && !in_exponent) {
            in_exponent = true;
            pos = FIRST_EXPONENT_POSITION;
            last = -1;
            if (p[1] == '-') {
                pattern[EXPONENT_SIGN_POSITION + 1] = SEG_MIDDLE;
                ++p;
            }
            continue;
        }
        if (pos > LAST_POSITION) continue;  // no room left
        if (ch == '.' || ch == ',') pattern[pos + 1] = ch == '.' ? SEG_POINT : SEG_COMMA;
        else pattern[pos + 1] = segments_of(ch);
        last = pos;
        ++pos;
    }

    std::uint64_t words[LCD_WORDS] = {};
    for (int i = 0; i < NUMBER_POSITIONS; ++i)
        for (int s = 0; s < SEGMENTS; ++s) {
            const int px = SEGMENT_PIXEL[i][s];
            if (px >= 0 && ((pattern[i] >> s) & 1)) words[px / 40] |= std::uint64_t{1} << (px % 40);
        }
    for (int w = 0; w < LCD_WORDS; ++w)
        if (NUMBER_LINE_MASK[w] != 0) store_masked(image, w, NUMBER_LINE_MASK[w], words[w]);
}

void draw_number_line(const char* text) { draw_number_line(core_host().lcdImage(), text); }

void set_indicator(LcdImage& image, int number, bool on) {
    const int px = indicator_pixel(number);
    if (px < 0) return;
    const std::uint64_t bit = std::uint64_t{1} << (px % 40);
    store_masked(image, px / 40, bit, on ? bit : 0);
}

void set_indicator(int number, bool on) { set_indicator(core_host().lcdImage(), number, on); }

void draw_indicators(const CalcState& state) { draw_all_indicators(core_host().lcdImage(), state); }

const char* top_line_source(CalcState& state) {
    if (state.pending_action != ACTION_NONE) return state.message;
    if (state.error >= 2) return error_text(state, state.error);
    if (!in_base_menu(state) || state.menu_item != 0) return current_item_label(state);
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
