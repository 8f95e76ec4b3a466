#pragma once
// The top line's font: for every character code 32..255 an advance width
// (0..15 pixels, the spacing column included) and a glyph word (bits 5i..5i+4
// are pixel row i from the top, bit j of a row is column j from the left).
// Codes below 32 draw as a space.
#include <array>
#include <cstdint>

#include "core/calc_state.h"

constexpr int FONT_FIRST = TEXT_FIRST_CODE;
constexpr int FONT_GLYPHS = 224;

// Widths packed two per byte, the even index in the high half: ch - 32 indexes.
extern const std::array<std::uint8_t, FONT_GLYPHS / 2> FONT_WIDTHS;
extern const std::array<std::uint32_t, FONT_GLYPHS> FONT_GLYPH_WORDS;

inline int font_width(unsigned char ch) {
    if (ch < FONT_FIRST) ch = ' ';
    const unsigned i = ch - FONT_FIRST;
    const unsigned packed = FONT_WIDTHS[i / 2];
    return static_cast<int>((i % 2 == 0) ? (packed >> 4) : (packed & 0x0F));
}

inline std::uint32_t font_glyph(unsigned char ch) {
    if (ch < FONT_FIRST) return 0;
    return FONT_GLYPH_WORDS[ch - FONT_FIRST];
}
