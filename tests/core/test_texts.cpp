// The display texts: the English table by id, the error texts it takes from
// the error codes, the language lookup, and how every English text sits on
// the 43-column top line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/calc_state.h"
#include "core/display.h"
#include "lcd/font.h"
#include "texts/texts.h"
#include "decimal/error_code.h"

namespace {

TEST(Texts, EnglishTableByIdAsListed) {
    // Ids are negative, and -1 is itself an empty text. Some literals are split after a hex escape
    // because \x swallows every hex digit that follows: written in one piece, the a of "ais" would
    // be read as part of \xE7.
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {-1, ""},
        {-2, "Ans 1"},
        {-5, "Ans 4"},
        {-6, "Mem 1"},
        {-14, "Mem 9"},
        {-15, "Mem 0"},
        {-32, "TVMclr P/YR="},
        {-41, "All Reset"},
        {-43,
         "ON\x8D"
         "Stop"},
        {-48,
         "LTND\xB4"
         " (Inverse LTND)"},
        {-50,
         "Chi\xB2"
         "\xB4"},
        {-54,
         "F\xB4"
         "-Distribution"},
        {-75, "\x87"},
        {-82, "\x83"},
        {-90, "N ="},
        {-110, "Discounted Payback"},
        {-132,
         "\x81"
         "\x1F"
         "Mean"},
        {-133,
         "\x82"
         " Mean"},
        {-148,
         "\x85"
         " X\xB2"},
        {-150,
         "\x85"
         " XY"},
        {-180, "Interest"},
        {-181, ""},
        {-186, ""},
        {-187, "FIX"},
        {-202,
         "Fran\xE7"
         "ais"},
        {-204,
         "Espa\xF1"
         "ol"},
        {-205, ""},
        {-207, "Tst Screen"},
        {-216, "a"},
        {-219, "d"},
        {-228, "Black-Sholes"},
        {-229, ""},
        {-230, ""},
        {-274, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(text_english(static_cast<TextId>(c.id)), c.text) << c.id;
    // Past the last text (-274 while the list holds the calculator's own).
    for (int id : {0, 1, -(TEXT_COUNT + 1), -1000}) EXPECT_STREQ(text_english(static_cast<TextId>(id)), "") << id;
}

TEST(Texts, ErrorTextsAreTheErrorCodesOwn) {
    // EXPECT_EQ on two C strings compares addresses, not characters, so the table has to hand out
    // the very string error_message returns; an equal copy would fail.
    for (int code = 2; code <= ERR_LAST_WITH_TEXT; ++code)
        EXPECT_EQ(text_english(text_error_id(code)), error_message(code)) << code;
    // The loop only compares two lookups with each other. These literal ids and words tie the
    // error block to fixed positions, so a shift of both sides together is still noticed.
    EXPECT_STREQ(text_english(static_cast<TextId>(-231)), "ER: Underflow");
    EXPECT_STREQ(text_english(static_cast<TextId>(-253)), "ER: Invalid Input");
    EXPECT_STREQ(text_english(static_cast<TextId>(-273)), "ER: Gap found");
}

TEST(Texts, LanguagesWithoutTranslationsReadEnglish) {
    CalcState state{};
    // French, German and Spanish (1..3) have their own tests.
    for (int language : {0, 4, 5, 255}) {
        // Numbers above the translated languages, up to 255, the largest the byte holds, must fall
        // back to English.
        state.language = static_cast<std::uint8_t>(language);
        EXPECT_STREQ(text_lookup(state, static_cast<TextId>(-24)), "Depreciation") << language;
        EXPECT_STREQ(text_lookup(state, static_cast<TextId>(-253)), "ER: Invalid Input") << language;
        EXPECT_STREQ(text_lookup(state, static_cast<TextId>(-300)), "") << language;
    }
}

// Text id owns mask bit -id - 1, and the number of set bits below it is its index among the
// NUL-separated strings. For -190 that is bit 189, in byte 23 as bit 5; bits 1 and 23 lie below
// it, so it reads the third string.
TEST(Texts, TranslationIsTheKthStringOfTheLanguageBlock) {
    // Texts -2, -24 and -190 translated: bits 1, 23 and 189.
    TextLanguage language{{}, "Total 1\0Deprec\0Kettenrechnung\0"};
    for (int bit : {1, 23, 189}) language.mask[bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
    EXPECT_STREQ(text_translation(language, static_cast<TextId>(-2)), "Total 1");
    EXPECT_STREQ(text_translation(language, static_cast<TextId>(-24)), "Deprec");
    EXPECT_STREQ(text_translation(language, static_cast<TextId>(-190)), "Kettenrechnung");
    EXPECT_EQ(text_translation(language, static_cast<TextId>(-1)), nullptr);
    // A clear bit must give nullptr. Two set bits lie below bit 24, so a lookup that counted
    // without testing its own bit would return the third string here.
    EXPECT_EQ(text_translation(language, static_cast<TextId>(-25)), nullptr);
    EXPECT_EQ(text_translation(language, static_cast<TextId>(-(TEXT_COUNT + 1))), nullptr);
}

TEST(Texts, EveryCharacterOfEveryTextHasAGlyph) {
    for (int id = -1; id >= -TEXT_COUNT; --id) {
        const char* text = text_english(static_cast<TextId>(id));
        // Strictly less, which leaves room for the terminating NUL in a buffer of MESSAGE_SIZE.
        EXPECT_LT(std::strlen(text), static_cast<std::size_t>(MESSAGE_SIZE)) << id;
        for (const char* p = text; *p != '\0'; ++p) {
            // Where char is signed, a byte such as 0xB4 would be negative, compare below the space
            // and skip the glyph check.
            const auto ch = static_cast<unsigned char>(*p);
            if (ch > ' ' && ch != 0xA0) {
                EXPECT_NE(font_glyph(ch), 0u) << id << " byte " << int(ch);
            }
        }
    }
}

// Each English text either fits the top line (no scrolling) or scrolls one
// pixel per step through two passes and a five-pixel gap.
TEST(Texts, EveryEnglishTextFitsOrScrolls) {
    int scrolling = 0;
    for (int id = -1; id >= -TEXT_COUNT; --id) {
        // A fresh zeroed state for each id: no scroll position carries over, and the last byte
        // that strncpy leaves alone is already NUL.
        CalcState state{};
        std::strncpy(state.top_text, text_english(static_cast<TextId>(id)), TOP_TEXT_SIZE - 1);
        int width = 0;
        for (const char* p = state.top_text; *p != '\0'; ++p) width += font_width(static_cast<unsigned char>(*p));
        draw_top_line(state, state.top_text);
        if (width <= TOP_LINE_FIT) {
            EXPECT_EQ(state.top_scroll, TOP_SCROLL_NONE) << id;
            EXPECT_FALSE(scroll_step(state)) << id;
            continue;
        }
        ++scrolling;
        EXPECT_EQ(state.top_scroll, 0) << id;
        // Starts at 1 because the closing call, which returns false, is a step too. A 50-pixel
        // text gives 109 true results and one false, 110 in all, or 2 * (50 + 5). The cap of 1000
        // ends the loop if scrolling never stops.
        int steps = 1;
        while (scroll_step(state) && steps < 1000) ++steps;
        EXPECT_EQ(steps, 2 * (width + 5)) << id;
    }
    // Keeps the test from passing with the scrolling branch hardly run.
    EXPECT_GT(scrolling, 10);  // long labels and most error texts
}

}  // namespace
