// The display in words for screen readers: the two lines, the calculator's
// glyphs in Unicode, the indicators that are on.
#include <gtest/gtest.h>

#include <cstring>

#include "core/display.h"
#include "shell/display_words.h"

namespace {

struct Shown {
    CalcState state{};
    LcdImage image{};

    Shown(const char* top, const char* number) {
        std::strncpy(state.top_text, top, sizeof state.top_text - 1);
        std::strncpy(state.bottom_text, number, sizeof state.bottom_text - 1);
    }
    void light(int indicator) {
        const int p = indicator_pixel(indicator);
        ASSERT_GE(p, 0);
        lcd_word_store(image, p / 40, lcd_word_load(image, p / 40) | (std::uint64_t{1} << (p % 40)));
    }
};

TEST(DisplayWords, LinesGlyphsAndIndicators) {
    Shown plain("", "12.00");
    EXPECT_EQ(displayWords(plain.state, plain.image), "12.00");

    Shown keyed("", "12_");
    EXPECT_EQ(displayWords(keyed.state, keyed.image), "12") << "the cursor is not read";

    Shown menu(
        "\x01"
        "PMT=  ",
        "-1,234.56");
    menu.light(IND_RPN);
    menu.light(IND_BEGIN);
    EXPECT_EQ(displayWords(menu.state, menu.image), "PMT=, -1,234.56, RPN, Begin");

    Shown glyphs("\x83X \x8F \x89 \x9F \xE9", "");
    EXPECT_EQ(displayWords(glyphs.state, glyphs.image),
              "\xE2\x88\x9AX \xE2\x86\x93 \xE2\x89\xA4 \xE2\x88\x9E \xC3\xA9");

    // The statistics' mean labels: a glyph, a code the display draws blank.
    Shown means(
        "\x81\x1F"
        "Mean \x82 Mean",
        "4.00");
    EXPECT_EQ(displayWords(means.state, means.image), "x\xCC\x84 Mean \xC8\xB3 Mean, 4.00");

    // Pixels that are not indicators (a digit's segment) add nothing.
    Shown digits("", "8");
    lcd_word_store(digits.image, 5, 0xFFull);
    EXPECT_EQ(displayWords(digits.state, digits.image), "8");
}

}  // namespace
