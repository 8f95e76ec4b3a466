#pragma once
// The LcdImage as text, so that a test can compare a whole display with a
// picture checked by eye: the 6 x 43 top line ('#' lit, '.' dark), the
// number line as seven-segment art (each position three columns wide, its
// point or comma in a fourth), and the lit indicators by number. Together
// they show every one of the 400 pixels.
#include <string>

#include "core/display.h"
#include "core/lcd_image.h"

inline std::string top_line_picture(const LcdImage& image) {
    std::string out;
    for (int r = 0; r < TOP_LINE_ROWS; ++r) {
        for (int k = 0; k < TOP_LINE_COLUMNS; ++k) out += lcd_pixel(image, top_line_pixel(r, k)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Segments of a number-line position as a bit mask (bit s = segment s lit).
inline int number_position_segments(const LcdImage& image, int pos) {
    int mask = 0;
    for (int s = 0; s < 9; ++s) {
        const int p = number_segment_pixel(pos, s);
        if (p >= 0 && lcd_pixel(image, p)) mask |= 1 << s;
    }
    return mask;
}

inline std::string number_line_picture(const LcdImage& image) {
    std::string rows[3];
    for (int pos = -1; pos <= 15; ++pos) {
        const int m = number_position_segments(image, pos);
        auto on = [m](int s, char c) { return (m >> s) & 1 ? c : ' '; };
        rows[0] += std::string(" ") + on(0, '_') + "  ";
        rows[1] += std::string() + on(1, '|') + on(3, '_') + on(2, '|') + ' ';
        const char mark = (m >> 8) & 1 ? ',' : ((m >> 7) & 1 ? '.' : ' ');
        rows[2] += std::string() + on(4, '|') + on(6, '_') + on(5, '|') + mark;
    }
    return rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n";
}

inline std::string indicators_picture(const LcdImage& image) {
    static const int numbers[] = {IND_RPN, IND_SHIFT, IND_MENU_VALUE, IND_CAL_360,   IND_RADIANS, IND_RCL,
                                  IND_STO, IND_BEGIN, IND_FLAG3,      IND_CALCULATE, IND_INPUT};
    std::string out = "indicators:";
    for (int n : numbers)
        if (lcd_pixel(image, indicator_pixel(n))) out += " " + std::to_string(n);
    return out + "\n";
}

inline std::string lcd_picture(const LcdImage& image) {
    return top_line_picture(image) + number_line_picture(image) + indicators_picture(image);
}
