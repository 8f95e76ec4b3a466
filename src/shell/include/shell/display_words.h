#pragma once
// What the display shows, as text a screen reader can speak: the top line,
// the number line and the indicators that are on, as words, in UTF-8. It
// depends on the record's texts and the indicators only, so a blinking cursor
// or a scrolling top line leaves it unchanged.
#include <string>

#include "core/calc_state.h"
#include "core/lcd_image.h"

std::string displayWords(const CalcState& state, const LcdImage& image);

// A text in the display's character set (ASCII, ISO 8859-1 letters, the
// calculator's glyphs above 127) in UTF-8; the inverse-video mark dropped,
// the other codes below 32, which the display draws blank, as spaces.
std::string displayTextToUtf8(const char* text, std::size_t size);

// The symbol a glyph of the calculator's own (a code above 127 that is no
// ISO 8859-1 letter) shows, in UTF-8; nullptr for other codes.
const char* displayGlyphUtf8(unsigned char code);
