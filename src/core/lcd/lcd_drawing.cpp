// Drawing into the LcdImage: the pixel numbering of the top line, the
// number line and the indicators, text on the dot-matrix top line with its
// scrolling, and the seven-segment number line. Every word of the image is
// published whole (lcd_word_store) because the window thread paints it while
// the calculator draws.
#include "core/lcd_drawing.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "lcd/font.h"

namespace {

// Top line: columns 0..32 of row r lie in word ROW_WORD[r], bits 6..38;
// columns 33..42 lie in word COLUMN_WORD[k - 33], bit 5 - r.
constexpr int ROW_WORD[TOP_LINE_ROWS] = {6, 7, 8, 9, 0, 1};
// Indexed by column - 33, this table covers all ten words, and each of them gives its low six bits
// to one column. Row 2, column 35 is therefore word 4, bit 3.
constexpr int COLUMN_WORD[10] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
constexpr int ROW_SPLIT = 33;
constexpr std::uint64_t ROW_BITS = (std::uint64_t{1} << ROW_SPLIT) - 1;
constexpr std::uint64_t LINE_BITS = (std::uint64_t{1} << TOP_LINE_COLUMNS) - 1;

// Number line: pixel of segment s (0 top, 1 upper left, 2 upper right,
// 3 middle, 4 lower left, 5 lower right, 6 bottom, 7 point, 8 comma tail)
// of position -1 ... 15 (row index position + 1); -1: no such segment.
constexpr int NUMBER_POSITIONS = 17;
constexpr int SEGMENTS = 9;
// A pixel number p stands for bit p % 40 of word p / 40, so 206 is word 5, bit 6. All entries fall
// in bits 6..38 of words 2..5, which keeps them clear of the bits the top line uses in those
// words.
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

// Collects every pixel the table names, so the mask follows the table when an entry changes. The
// -1 entries must be skipped, since they would give a negative shift.
constexpr std::array<std::uint64_t, LCD_WORDS> number_line_masks() {
    std::array<std::uint64_t, LCD_WORDS> masks{};
    for (const auto& position : SEGMENT_PIXEL)
        for (int p : position)
            if (p >= 0) masks[p / 40] |= std::uint64_t{1} << (p % 40);
    return masks;
}
constexpr auto NUMBER_LINE_MASK = number_line_masks();

// Bit s of a pattern lights segment s. The comma value sets bits 7 and 8, the point together with
// its tail.
constexpr std::uint16_t SEG_MIDDLE = 0x08;
constexpr std::uint16_t SEG_POINT = 0x80;
constexpr std::uint16_t SEG_COMMA = 0x180;
constexpr std::uint8_t DIGIT_SEGMENTS[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
constexpr std::uint8_t LETTER_SEGMENTS[26] = {
    0x3F, 0x7A, 0x53, 0x7C, 0x5B, 0x1B, 0x7B, 0x3E, 0x12, 0x64, 0x1A, 0x52, 0x37,  // A..M
    0x38, 0x78, 0x3B, 0x2B, 0x18, 0x6B, 0x1A, 0x76, 0x76, 0x00, 0x00, 0x6E, 0x5D,  // N..Z
};

// Both letter cases share one pattern. A character without a pattern gives 0, which still takes up
// a position in draw_number_line and so shows as a blank.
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

// Replaces only the bits under mask and keeps the neighbours that share the word. The load and the
// store are separate steps, so drawing must stay on one thread at a time or another writer's
// change is lost.
void store_masked(LcdImage& image, int w, std::uint64_t mask, std::uint64_t bits) {
    lcd_word_store(image, w, (lcd_word_load(image, w) & ~mask) | (bits & mask));
}

// Copies at most size - 1 bytes of a text (which need not be terminated
// within them) and terminates the copy.
void copy_text(char* out, std::size_t size, const char* text, std::size_t limit) {
    // size must be at least 1, because size - 1 is unsigned and would wrap at 0.
    const std::size_t n = strnlen(text, limit < size - 1 ? limit : size - 1);
    std::memmove(out, text, n);
    out[n] = '\0';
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

// The number is 16 * bit + word: 35 gives word 3, bit 2, hence pixel 122. Remainders past the last
// word have no pixel.
int indicator_pixel(int number) {
    const int word = number % 16;
    const int bit = number / 16;
    if (number < 0 || word >= LCD_WORDS || bit >= 40) return -1;
    return 40 * word + bit;
}

// Draws the text shifted left by offset pixels and replaces the whole top line. Without wrap it
// returns TOP_LINE_FIT if characters were left over, otherwise the end column less the last
// spacing column, or 0 if nothing remained to draw. With wrap it returns how many times the text
// and its gap were skipped completely.
int draw_text(LcdImage& image, const char* text, int offset, bool wrap) {
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    const bool inverse = start[0] == static_cast<unsigned char>(TEXT_INVERSE);
    if (inverse) {
        ++start;
        // Offset 0 becomes -1, so the text starts at column 1 and the inversion leaves a lit
        // margin at the left.
        --offset;
    }
    constexpr int GAP = 5;  // the end of a wrapping text counts as a space

    // Skip the characters scrolled out at the left.
    const unsigned char* p = start;
    int x = offset;
    int wraps = 0;
    bool empty = false;
    // Leaves p at the first character still partly visible and x at the pixels of it already
    // scrolled out. With wrap, a text 20 pixels wide and offset 27, the text takes 20 and the gap
    // 5, so x is 2 and wraps is 1. At offset 22 the loop stops inside the gap with p on the
    // terminator, and drawing resumes with the text at column 3.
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
                // A negative column is a glyph cut at the left edge, whose hidden columns are
                // shifted out. Bits beyond the right edge are removed later by LINE_BITS.
                rows[r] |= column >= 0 ? bits << column : bits >> -column;
            }
            column += font_width(*p);
            ++p;
        }
        result = wrap ? wraps : (*p != '\0' ? TOP_LINE_FIT : column - 1);
        // The mask must follow the inversion, which also sets the bits above the last column.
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
        // Words 2..5 hold the number line in bits 6..38, so only their low six bits are replaced
        // here. Bit 39 is left alone in every word.
        const bool has_row = w <= 1 || w >= 6;
        const std::uint64_t mask = 0x3F | (has_row ? ROW_BITS << 6 : 0);
        store_masked(image, w, mask, words[w]);
    }
    return result;
}

int draw_text(const char* text, int offset, bool wrap) { return draw_text(core_host().lcdImage(), text, offset, wrap); }

// Scroll position 0 lets scroll_step start moving a text that is too long. The text is not stored
// here, and scroll_step draws from state.top_text, so both must hold the same text.
void draw_top_line(CalcState& state, const char* text) {
    const int result = draw_text(text, 0, false);
    state.top_scroll = result < TOP_LINE_FIT ? TOP_SCROLL_NONE : 0;
}

// Moves the text one pixel left per call and returns whether scrolling goes on. It ends once text
// and gap have passed twice: for a plain text 50 pixels wide that is offset 110, which shows its
// start at the left edge again.
bool scroll_step(CalcState& state) {
    if (state.top_scroll == TOP_SCROLL_NONE) return false;
    // The step before TOP_SCROLL_NONE goes back to 0, so that counting up cannot reach the value
    // that means no scrolling.
    state.top_scroll = state.top_scroll == TOP_SCROLL_NONE - 1 ? 0 : state.top_scroll + 1;
    char text[TOP_TEXT_SIZE];
    copy_text(text, sizeof text, state.top_text, TOP_TEXT_SIZE);
    if (draw_text(text, state.top_scroll, true) > 1) state.top_scroll = TOP_SCROLL_NONE;
    return state.top_scroll != TOP_SCROLL_NONE;
}

// Turns the text into one segment pattern per position, then into pixels. For "-1.5E-3" the sign
// goes to position -1, "1" with its point to 0, "5" to 1, the exponent's sign to 12 and "3" to 13.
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
        // A mark shares the position of the character before it. Clearing last makes a second mark
        // in a row take a position of its own.
        if ((ch == '.' || ch == ',') && last >= 0) {
            pattern[last + 1] |= ch == '.' ? SEG_POINT : SEG_COMMA;
            last = -1;
            continue;
        }
        // Only the first capital E starts the exponent and is itself not drawn; a later one, or a
        // small e, is drawn as a letter. Reading p[1] stays within the text because *p is not the
        // terminator.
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
    // Positions the text did not fill have empty patterns, so this store also erases the previous
    // number.
    for (int w = 0; w < LCD_WORDS; ++w)
        if (NUMBER_LINE_MASK[w] != 0) store_masked(image, w, NUMBER_LINE_MASK[w], words[w]);
}

void draw_number_line(const char* text) { draw_number_line(core_host().lcdImage(), text); }

// Changes a single bit, and a number without a pixel is ignored.
void set_indicator(LcdImage& image, int number, bool on) {
    const int px = indicator_pixel(number);
    if (px < 0) return;
    const std::uint64_t bit = std::uint64_t{1} << (px % 40);
    store_masked(image, px / 40, bit, on ? bit : 0);
}

void set_indicator(int number, bool on) { set_indicator(core_host().lcdImage(), number, on); }
