#pragma once
// The calculator's texts and display image as terminal text.
#include <string>

#include "core/lcd_image.h"

// A display-character-set text as UTF-8: the calculator's glyphs as the
// symbols they show, Latin-1 letters as themselves, codes below 32 (which the
// display draws blank) as spaces but for the mark of an inverted line at the
// start, <01>; other unassigned bytes as <XX>.
std::string display_to_utf8(const char* text);

// The ten-character indicator text of the test protocol: indicators 625,
// 624, 633, 632, 631, 630, 629, 628, 627, 626, "1" lit and "0" dark.
std::string indicator_text(const LcdImage& image);

// All 400 pixels as text: the top line's 6 x 43 dots ("#" lit), the number
// line's 17 seven-segment positions in three rows, and the 11 indicators.
std::string lcd_text(const LcdImage& image);
