// Drawing on the LcdImage: the pixel layout, the top line's text drawing
// (fit, cut, wrap, scroll, inverse video) and the number line.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "lcd/font.h"
#include "lcd_picture.h"

namespace {

int text_width(const char* text) {
    int w = 0;
    for (const char* p = text; *p != '\0'; ++p) w += font_width(static_cast<unsigned char>(*p));
    return w;
}

// The glyph of ch drawn alone at column `column` of a blank line, as rows.
std::string glyph_rows_at(unsigned char ch, int column) {
    std::string out;
    for (int r = 0; r < TOP_LINE_ROWS; ++r) {
        const unsigned bits = (font_glyph(ch) >> (5 * r)) & 0x1F;
        for (int k = 0; k < TOP_LINE_COLUMNS; ++k) {
            const int j = k - column;
            out += (j >= 0 && j < 5 && ((bits >> j) & 1)) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

TEST(DisplayLayout, EveryPixelBelongsToExactlyOnePart) {
    std::set<int> seen;
    int count = 0;
    for (int r = 0; r < TOP_LINE_ROWS; ++r)
        for (int k = 0; k < TOP_LINE_COLUMNS; ++k, ++count) seen.insert(top_line_pixel(r, k));
    for (int pos = -1; pos <= 15; ++pos)
        for (int s = 0; s < 9; ++s)
            if (number_segment_pixel(pos, s) >= 0) {
                seen.insert(number_segment_pixel(pos, s));
                ++count;
            }
    for (int n : {IND_RPN, IND_SHIFT, IND_MENU_VALUE, IND_CAL_360, IND_RADIANS, IND_RCL, IND_STO, IND_BEGIN, IND_FLAG3,
                  IND_CALCULATE, IND_INPUT}) {
        seen.insert(indicator_pixel(n));
        ++count;
    }
    EXPECT_EQ(count, LCD_PIXELS);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(LCD_PIXELS));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), LCD_PIXELS - 1);
    // Corners of the top line, and indicator numbers as the test interface uses them.
    EXPECT_EQ(top_line_pixel(0, 0), 246);
    EXPECT_EQ(top_line_pixel(5, 32), 78);
    EXPECT_EQ(top_line_pixel(0, 33), 85);
    EXPECT_EQ(top_line_pixel(5, 42), 40);
    EXPECT_EQ(indicator_pixel(610), 118);
    EXPECT_EQ(indicator_pixel(624), 39);
    EXPECT_EQ(indicator_pixel(633), 399);
}

TEST(DrawText, FitsUpTo44ColumnsAndScrollsFrom45) {
    const char* fits = "AAAAAAAi";  // 7 x 6 + 2
    const char* too_wide = "AAAAAAA(";  // 7 x 6 + 3
    ASSERT_EQ(text_width(fits), 44);
    ASSERT_EQ(text_width(too_wide), 45);

    CalcState state{};
    draw_top_line(state, fits);
    EXPECT_EQ(state.top_scroll, TOP_SCROLL_NONE);
    // The "i" stands whole in the last column.
    EXPECT_TRUE(lcd_pixel(core_host().lcdImage(), top_line_pixel(0, 42)));
    EXPECT_TRUE(lcd_pixel(core_host().lcdImage(), top_line_pixel(5, 42)));

    draw_top_line(state, too_wide);
    EXPECT_EQ(state.top_scroll, 0);

    LcdImage image{};
    EXPECT_EQ(draw_text(image, fits, 0, false), 43);
    EXPECT_EQ(draw_text(image, too_wide, 0, false), 44);
    EXPECT_EQ(draw_text(image, "AAAAAAAAAA", 0, false), 44);  // characters left undrawn
    EXPECT_EQ(draw_text(image, "AB", 0, false), 11);
}

TEST(DrawText, ReplacesTheWholeLineAndLeavesTheRestAlone) {
    LcdImage image{};
    for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(image, w, (std::uint64_t{1} << 40) - 1);
    draw_text(image, "A", 0, false);
    EXPECT_EQ(top_line_picture(image), glyph_rows_at('A', 0));
    for (int pos = -1; pos <= 15; ++pos) {
        for (int s = 0; s < 9; ++s) {
            const int p = number_segment_pixel(pos, s);
            if (p >= 0) {
                EXPECT_TRUE(lcd_pixel(image, p));
            }
        }
    }
    EXPECT_TRUE(lcd_pixel(image, indicator_pixel(IND_INPUT)));
}

TEST(DrawText, OffsetCutsTheFirstCharacterAtTheLeft) {
    LcdImage image{};
    draw_text(image, "0", 3, false);  // columns 3 and 4 of the glyph remain
    EXPECT_EQ(top_line_picture(image), glyph_rows_at('0', -3));
    // An offset past the end of the text draws an empty line.
    EXPECT_EQ(draw_text(image, "0", 6, false), 0);
    EXPECT_EQ(top_line_picture(image), glyph_rows_at(' ', 0));
}

TEST(DrawText, ControlCodesDrawAsSpaces) {
    LcdImage a{}, b{};
    draw_text(a,
              "A\x1F"
              "B",
              0, false);
    draw_text(b, "A B", 0, false);
    EXPECT_EQ(top_line_picture(a), top_line_picture(b));
}

TEST(DrawText, WrapRepeatsAfterAFivePixelGapAndCountsWraps) {
    LcdImage image{};
    EXPECT_EQ(draw_text(image, "1", 0, true), 0);
    const std::string rows = top_line_picture(image);
    // "1" is 6 wide, so copies start at columns 0, 11, 22, 33.
    for (int column : {0, 11, 22, 33}) EXPECT_EQ(rows[column + 2], '#') << column;
    EXPECT_EQ(draw_text(image, "1", 11, true), 1);
    EXPECT_EQ(top_line_picture(image), rows);
    EXPECT_EQ(draw_text(image, "1", 22, true), 2);
}

TEST(DrawText, InverseLineIsDarkWithClearCharactersFromColumnOne) {
    LcdImage image{};
    EXPECT_EQ(draw_text(image,
                        "\x01"
                        "A",
                        0, false),
              6);
    std::string expected = glyph_rows_at('A', 1);
    for (char& c : expected) {
        if (c != '\n') c = c == '#' ? '.' : '#';
    }
    EXPECT_EQ(top_line_picture(image), expected);
}

TEST(ScrollStep, MovesOnePixelPerStepAndStopsAfterTwoPasses) {
    CalcState state{};
    std::strcpy(state.top_text, "AAAAAAAA");  // 48 columns: scrolls
    const int period = text_width(state.top_text) + 5;
    draw_top_line(state, state.top_text);
    ASSERT_EQ(state.top_scroll, 0);
    const std::string start = top_line_picture(core_host().lcdImage());

    int steps = 0;
    while (scroll_step(state)) {
        ++steps;
        if (steps == 6) {  // one whole "A" scrolled out: the rest starts at column 0
            LcdImage rest{};
            draw_text(rest, "AAAAAAA", 0, false);
            EXPECT_EQ(top_line_picture(core_host().lcdImage()), top_line_picture(rest));
        }
        ASSERT_LT(steps, 10 * period);
    }
    EXPECT_EQ(steps + 1, 2 * period);
    EXPECT_EQ(state.top_scroll, TOP_SCROLL_NONE);
    EXPECT_EQ(top_line_picture(core_host().lcdImage()), start);  // back at its beginning
    EXPECT_FALSE(scroll_step(state));

    state.top_scroll = TOP_SCROLL_NONE - 1;  // the step after 0xFFFE is 0, not "no scroll"
    EXPECT_TRUE(scroll_step(state));
    EXPECT_EQ(state.top_scroll, 0);
}

// Segment masks of positions -1 ... 15 after drawing a number-line text.
std::vector<int> number_line(const char* text) {
    LcdImage image{};
    draw_number_line(image, "88888888888888");  // whatever was there before is replaced
    draw_number_line(image, text);
    std::vector<int> out;
    for (int pos = -1; pos <= 15; ++pos) out.push_back(number_position_segments(image, pos));
    return out;
}

TEST(DrawNumberLine, PositionsMarksSignAndExponent) {
    constexpr int B = 0;  // blank
    constexpr int MINUS = 0x08;
    struct Case {
        const char* text;
        std::vector<int> positions;  // -1, 0 ... 15
    } cases[] = {
        // comma on the 1, point on the 4, digits 2, 3, 4, 5 in positions 1..4
        {"1,234.5", {B, 0x24 | 0x180, 0x5D, 0x6D, 0x2E | 0x80, 0x6B, B, B, B, B, B, B, B, B, B, B, B}},
        // 1.5 in positions 0 and 1, "-12" in 12..14
        {"1.5E-12", {B, 0x24 | 0x80, 0x6B, B, B, B, B, B, B, B, B, B, B, MINUS, 0x24, 0x5D, B}},
        {"-5", {MINUS, 0x6B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B}},
        // the cursor is the bottom segment of the position after the last digit
        {"12_", {B, 0x24, 0x5D, 0x40, B, B, B, B, B, B, B, B, B, B, B, B, B}},
        {"1E5_", {B, 0x24, B, B, B, B, B, B, B, B, B, B, B, B, 0x6B, 0x40, B}},
        {"-1.E-7_", {MINUS, 0x24 | 0x80, B, B, B, B, B, B, B, B, B, B, B, MINUS, 0x25, 0x40, B}},
        // a date: spaces are blank positions, the weekday sits in the exponent
        {"1 1 2008E2", {B, 0x24, B, 0x24, B, 0x5D, 0x77, 0x77, 0x7F, B, B, B, B, B, 0x5D, B, B}},
        {"E7", {B, B, B, B, B, B, B, B, B, B, B, B, B, B, 0x25, B, B}},
        {"dAtA [x]", {B, 0x7C, 0x3F, 0x1A, 0x3F, B, 0x53, B, 0x65, B, B, B, B, B, B, B, B}},
        {".5", {B, 0x80, 0x6B, B, B, B, B, B, B, B, B, B, B, B, B, B, B}},
        {"", {B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B}},
        // more characters than positions: the extra ones are dropped
        {"12345678901234567890",
         {B, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F, 0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B}},
    };
    for (const Case& c : cases) {
        std::vector<int> got = number_line(c.text);
        // Segments a position lacks cannot light: compare what the glass can show.
        std::vector<int> want = c.positions;
        for (int pos = -1; pos <= 15; ++pos) {
            int shown = 0;
            for (int s = 0; s < 9; ++s)
                if (number_segment_pixel(pos, s) >= 0) shown |= 1 << s;
            want[pos + 1] &= shown;
        }
        EXPECT_EQ(got, want) << c.text;
    }
}

TEST(Indicators, SetAndClearOnePixelEach) {
    LcdImage image{};
    set_indicator(image, IND_RPN, true);
    set_indicator(image, IND_INPUT, true);
    EXPECT_EQ(indicators_picture(image), "indicators: 610 633\n");
    set_indicator(image, IND_RPN, false);
    EXPECT_EQ(indicators_picture(image), "indicators: 633\n");
    set_indicator(image, 16 * 40, true);  // names no pixel: ignored
    set_indicator(image, -1, true);
    int lit = 0;
    for (int p = 0; p < LCD_PIXELS; ++p) lit += lcd_pixel(image, p);
    EXPECT_EQ(lit, 1);
}

}  // namespace
