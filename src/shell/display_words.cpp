/*
 * Builds one UTF-8 line out of what the calculator shows: the top text, the number text, then a
 * word for each lit indicator, joined by ", ". The two texts come from the record and are
 * converted character by character and trimmed, while the indicators are read from the pixels of
 * the LCD image. Nothing is kept between calls.
 */
#include "shell/display_words.h"

#include <cstring>

#include "core/display.h"

namespace {

struct Glyph {
    unsigned char code;
    const char* utf8;
};

// The calculator's own glyphs.
constexpr Glyph GLYPHS[] = {
    {0x81, "x\xCC\x84"},
    {0x82, "\xC8\xB3"},
    {0x83, "\xE2\x88\x9A"},
    {0x85, "\xCE\xA3"},
    {0x87, "\xCF\x80"},
    {0x89, "\xE2\x89\xA4"},
    {0x8A, "\xE2\x89\xA5"},
    {0x8B, "\xE2\x89\xA0"},
    {0x8D, "\xE2\x86\x92"},
    {0x8F, "\xE2\x86\x93"},
    {0x9F, "\xE2\x88\x9E"},
    {0xB2, "\xC2\xB2"},
    {0xB4, "\xE2\x81\xBB\xC2\xB9"},
};

struct Indicator {
    int number;
    const char* word;
};

// The order here is the order in which lit indicators are appended.
constexpr Indicator INDICATORS[] = {
    {IND_SHIFT, "Shift"},
    {IND_RPN, "RPN"},
    {IND_RADIANS, "Radians"},
    {IND_CAL_360, "360-day calendar"},
    {IND_BEGIN, "Begin"},
    {IND_STO, "STO"},
    {IND_RCL, "RCL"},
    {IND_INPUT, "Input"},
    {IND_CALCULATE, "Calculate"},
    {IND_MENU_VALUE, "Menu value"},
    {IND_FLAG3, "Flag 3"},
};

// Pixels are packed 40 to a word from bit 0 up: pixel 85 is bit 5 of word 2. A negative pixel
// counts as unlit.
bool lit(const LcdImage& image, int pixel) {
    if (pixel < 0) return false;
    return ((lcd_word_load(image, pixel / 40) >> (pixel % 40)) & 1u) != 0;
}

std::string trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

const char* displayGlyphUtf8(unsigned char code) {
    for (const Glyph& g : GLYPHS)
        if (g.code == code) return g.utf8;
    return nullptr;
}

std::string displayTextToUtf8(const char* text, std::size_t size) {
    std::string out;
    // Ends at a zero byte or after size bytes, so a completely filled field needs no terminator.
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == static_cast<unsigned char>(TEXT_INVERSE)) continue;
        if (c < 0x20) {  // drawn as a blank ("x\xCC\x84 Mean" holds one)
            out += ' ';
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const char* glyph = displayGlyphUtf8(c)) {
            out += glyph;
        } else if (c >= 0xA0) {  // ISO 8859-1
            // Two bytes per code: 0xE9 becomes 0xC3 0xA9. The glyph table is asked first, so 0xB4
            // gives its entry there; codes 0x80 to 0x9F without an entry add nothing.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string displayWords(const CalcState& state, const LcdImage& image) {
    std::string top = trimmed(displayTextToUtf8(state.top_text, sizeof state.top_text));
    std::string number = trimmed(displayTextToUtf8(state.bottom_text, sizeof state.bottom_text));
    // The entry cursor is drawn, not read.
    while (!number.empty() && number.back() == '_') number.pop_back();
    std::string words = top;
    if (!number.empty()) words += (words.empty() ? "" : ", ") + number;
    for (const Indicator& ind : INDICATORS)
        if (lit(image, indicator_pixel(ind.number))) words += (words.empty() ? "" : ", ") + std::string(ind.word);
    return words;
}
