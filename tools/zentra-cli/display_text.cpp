#include "display_text.h"

#include <cstdio>

#include "core/display.h"

namespace {

const char* glyph_utf8(unsigned char c) {
    switch (c) {
        case 0x81: return "x\xCC\x84";  // x-bar
        case 0x82: return "\xC8\xB3";  // y-bar
        case 0x83: return "\xE2\x88\x9A";  // square root
        case 0x85: return "\xCE\xA3";  // sigma
        case 0x87: return "\xCF\x80";  // pi
        case 0x89: return "\xE2\x89\xA4";  // <=
        case 0x8A: return "\xE2\x89\xA5";  // >=
        case 0x8B: return "\xE2\x89\xA0";  // !=
        case 0x8D: return "\xE2\x86\x92";  // right arrow
        case 0x8F: return "\xE2\x86\x93";  // down arrow
        case 0x9F: return "\xE2\x88\x9E";  // infinity
        case 0xB2: return "\xC2\xB2";  // superscript 2
        case 0xB4: return "\xE2\x81\xBB\xC2\xB9";  // superscript -1
        default: return nullptr;
    }
}

bool lit(const LcdImage& image, int pixel) { return pixel >= 0 && lcd_pixel(image, pixel); }

}  // namespace

std::string display_to_utf8(const char* text) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char c = *p;
        if (const char* glyph = glyph_utf8(c)) {
            out += glyph;
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else if (c >= 0xA0) {  // Latin-1: code point = byte
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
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
    for (int pos = -1; pos <= 15; ++pos) {
        auto seg = [&](int s) { return lit(image, number_segment_pixel(pos, s)); };
        rows[0] += std::string(" ") + (seg(0) ? '_' : ' ') + "  ";
        rows[1] += std::string(1, seg(1) ? '|' : ' ') + (seg(3) ? '_' : ' ') + (seg(2) ? '|' : ' ') + ' ';
        rows[2] += std::string(1, seg(4) ? '|' : ' ') + (seg(6) ? '_' : ' ') + (seg(5) ? '|' : ' ');
        rows[2] += seg(8) ? ',' : seg(7) ? '.' : ' ';
    }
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
