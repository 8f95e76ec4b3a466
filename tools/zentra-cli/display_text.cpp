/*
 * Renders the calculator's texts and its display image as plain terminal text. Texts are
 * translated byte by byte, while both image functions turn a logical position into a pixel index
 * and ask lit about it. Nothing is kept between calls, so the result depends on the arguments
 * alone.
 */
#include "display_text.h"

#include <cstdio>

#include "core/display.h"
#include "shell/display_words.h"

namespace {

// A negative index reads as dark and never reaches lcd_pixel, so callers can pass on a lookup's
// result unchecked.
bool lit(const LcdImage& image, int pixel) { return pixel >= 0 && lcd_pixel(image, pixel); }

}  // namespace

std::string display_to_utf8(const char* text) {
    std::string out;
    // Read as unsigned, since with a signed char the bytes from 0x80 up would be negative and miss
    // the 0xA0 test.
    const auto* start = reinterpret_cast<const unsigned char*>(text);
    for (const unsigned char* p = start; *p != 0; ++p) {
        const unsigned char c = *p;
        // Asked first, so a code that has a glyph never falls through to the ASCII or Latin-1
        // branches.
        if (const char* glyph = displayGlyphUtf8(c)) {
            out += glyph;
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else if (c >= 0xA0) {  // Latin-1: code point = byte
            // Two-byte UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 32 && !(p == start && c == static_cast<unsigned char>(TEXT_INVERSE))) {
            out += ' ';  // the display draws it blank
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    return out;
}

std::string indicator_text(const LcdImage& image) {
    static constexpr int ORDER[10] = {625, 624, 633, 632, 631, 630, 629, 628, 627, 626};
    std::string out;
    for (int number : ORDER) out += lit(image, indicator_pixel(number)) ? '1' : '0';
    return out;
}

std::string lcd_text(const LcdImage& image) {
    std::string out;
    for (int r = 0; r < TOP_LINE_ROWS; ++r) {
        for (int k = 0; k < TOP_LINE_COLUMNS; ++k) out += lit(image, top_line_pixel(r, k)) ? '#' : '.';
        out += '\n';
    }
    // Seven segments as  _   then |_|  then |_|. ; the fourth column holds
    // the point (".") or the comma (",").
    std::string rows[3];
    // Every position adds exactly four characters to each row, which keeps the three rows aligned.
    for (int pos = -1; pos <= 15; ++pos) {
        auto seg = [&](int s) { return lit(image, number_segment_pixel(pos, s)); };
        rows[0] += std::string(" ") + (seg(0) ? '_' : ' ') + "  ";
        rows[1] += std::string(1, seg(1) ? '|' : ' ') + (seg(3) ? '_' : ' ') + (seg(2) ? '|' : ' ') + ' ';
        rows[2] += std::string(1, seg(4) ? '|' : ' ') + (seg(6) ? '_' : ' ') + (seg(5) ? '|' : ' ');
        // Segment 8 is tested first, so a comma shows even when segment 7 is lit too.
        rows[2] += seg(8) ? ',' : seg(7) ? '.' : ' ';
    }
    // Trailing blanks go but the newline stays, so a dark number line still gives three (empty)
    // lines.
    for (std::string& row : rows) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row;
        out += '\n';
    }
    static constexpr int INDICATORS[11] = {610, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633};
    for (int i = 0; i < 11; ++i) {
        if (i != 0) out += ' ';
        out += std::to_string(INDICATORS[i]);
        out += lit(image, indicator_pixel(INDICATORS[i])) ? ":1" : ":0";
    }
    out += '\n';
    return out;
}
