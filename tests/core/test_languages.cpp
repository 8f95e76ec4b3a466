// The French, German and Spanish texts: looked up by id through their
// presence masks, English wherever a language has no text of its own, and
// every text of every language drawable on the top line (fitting it or
// scrolling through it).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/calc_state.h"
#include "core/display.h"
#include "lcd/font.h"
#include "menus/menu.h"
#include "texts/texts.h"
#include "texts/texts_languages.h"

namespace {

// Looks texts up by language and id and compares them with expected strings, the English table and
// the room on the top line. Both lookup overloads go through one static state whose language is
// overwritten on each call. Ids are negative and run from -1 to -TEXT_COUNT; language 0 is
// English, 1 to 3 are French, German and Spanish, and other numbers fall back to English. The
// drawing tests pass each text to expect_drawable, which draws it and, if it is too wide, scrolls
// it to the end.
const char* lookup(int language, TextId id) {
    static CalcState state{};
    state.language = static_cast<std::uint8_t>(language);
    return text_lookup(state, id);
}
// Lets the tests write ids as plain numbers; the cast selects the TextId overload, so this does
// not call itself.
const char* lookup(int language, int id) { return lookup(language, static_cast<TextId>(id)); }

TEST(Languages, TellingRowsReadExactly) {
    struct Row {
        int id;
        const char* french;  // nullptr: the English text
        const char* german;
        const char* spanish;
    };
    // Accented letters are single Latin-1 bytes. One French string is split after each \xE9
    // because a hex escape takes every hex digit that follows, and the next letters, c and d, are
    // hex digits.
    const Row rows[] = {
        {-2, "Total 1", nullptr, "Total 1"},
        {-16, nullptr, nullptr, "Flujos de Caja"},
        {-17, "Statistiques", nullptr, "Estad\xEDsticas"},
        {-20, "V.A.T.", nullptr, "VDT"},
        {-24, "Amortissment", "Deprec", "Depreciaci\xF3n"},
        {-38, "Eff.Mem.", "Mem. 0-9 Reset", "Borr.Mem."},
        {-39, "Eff.Tot.?", nullptr, "Borr.Todo?"},
        {-190, "Chaine", "Kettenrechnung", "Cadena"},
        {-191,
         "Pr\xE9"
         "c\xE9"
         "dence",
         "Algebraisch", "Algebraico"},
        {-192, nullptr, "UPN", nullptr},
        {-193, "mm.jjaaaa", "mm.ttjjjj", "mm.ddaaaa"},
        {-196, "360 J/A", "30/360 Kalender", "360 D/A"},
        {-200, nullptr, "TVM P/YR == C/YR", nullptr},
    };
    for (const Row& row : rows) {
        // The array starts at language 1, hence the index language - 1. A nullptr entry demands
        // the English text itself, which proves the fallback and not merely a missing translation.
        const char* expected[] = {row.french, row.german, row.spanish};
        for (int language = 1; language <= 3; ++language) {
            const char* text = expected[language - 1];
            EXPECT_STREQ(lookup(language, row.id), text != nullptr ? text : text_english(static_cast<TextId>(row.id)))
                << "language " << language << " id " << row.id;
        }
    }
}

// Language 2 mixes its own texts with English ones id by id, while 4 and 200 have no block at all
// and must still return a text.
TEST(Languages, GermanDeprecAndEnglishElsewhere) {
    EXPECT_STREQ(lookup(2, -24), "Deprec");
    EXPECT_STREQ(lookup(2, -2), "Ans 1");
    EXPECT_STREQ(lookup(2, -75), "\x87");
    EXPECT_STREQ(lookup(2, -187), "FIX");
    EXPECT_STREQ(lookup(4, -24), "Depreciation");
    EXPECT_STREQ(lookup(200, -24), "Depreciation");
}

// Codes 2 to 44 are 43 texts, the same 43 that the upper limit in the next test subtracts from
// TEXT_COUNT.
TEST(Languages, ErrorTextsStayEnglish) {
    for (int language = 0; language <= 4; ++language)
        for (int code = 2; code <= 44; ++code)
            EXPECT_STREQ(lookup(language, text_error_id(code)), text_english(text_error_id(code)))
                << language << " " << code;
}

// Each language holds only texts that differ from English, about as many as
// a user of it reads translated.
TEST(Languages, BlocksHoldOnlyDifferingTexts) {
    const TextLanguage* languages[] = {&TEXTS_FRENCH, &TEXTS_GERMAN, &TEXTS_SPANISH};
    const int minimum[] = {100, 90, 100};
    for (int i = 0; i < 3; ++i) {
        int count = 0;
        for (int id = -1; id >= -TEXT_COUNT; --id) {
            // text_translation is asked directly because text_lookup would hide a gap behind the
            // English text.
            const char* text = text_translation(*languages[i], static_cast<TextId>(id));
            if (text == nullptr) continue;
            ++count;
            EXPECT_STRNE(text, text_english(static_cast<TextId>(id))) << "language " << i + 1 << " id " << id;
        }
        // The mask must have one bit per text found. A stray bit, for instance beyond the last id,
        // would make the two totals differ.
        int bits = 0;
        for (unsigned char byte : languages[i]->mask) bits += __builtin_popcount(byte);
        EXPECT_EQ(count, bits);
        EXPECT_GE(count, minimum[i]) << "language " << i + 1;
        EXPECT_LE(count, TEXT_COUNT - 43) << "language " << i + 1;
    }
}

// Sums the pixel widths of the characters. The cast keeps bytes above 127 from reaching font_width
// as negative numbers.
int text_width(const char* text) {
    int width = 0;
    for (const char* p = text; *p != '\0'; ++p) width += font_width(static_cast<unsigned char>(*p));
    return width;
}

// Draws one text as a label: it fits and stands still, or scrolls through
// twice with a five-pixel gap.
void expect_drawable(const char* text, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_LT(std::strlen(text), static_cast<std::size_t>(MESSAGE_SIZE));
    for (const char* p = text; *p != '\0'; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        // Blanks, including the no-break space 0xA0, have no pixels, so for them an empty glyph is
        // right; for other characters it would mean a hole in the font.
        if (ch > ' ' && ch != 0xA0) {
            EXPECT_NE(font_glyph(ch), 0u) << "byte " << int(ch);
        }
    }
    CalcState state{};
    // The state starts zeroed and the last byte is never written, so the copy stays terminated.
    // The width is then measured on this copy, the text actually drawn.
    std::strncpy(state.top_text, text, TOP_TEXT_SIZE - 1);
    const int width = text_width(state.top_text);
    draw_top_line(state, state.top_text);
    if (width <= TOP_LINE_FIT) {
        EXPECT_EQ(state.top_scroll, TOP_SCROLL_NONE);
        EXPECT_FALSE(scroll_step(state));
        return;
    }
    EXPECT_EQ(state.top_scroll, 0);
    // Counting starts at 1 to include the final call that returns false. A width of 100 gives 2 *
    // (100 + 5) = 210 steps; the limit of 1000 turns endless scrolling into a failed comparison.
    int steps = 1;
    while (scroll_step(state) && steps < 1000) ++steps;
    EXPECT_EQ(steps, 2 * (width + 5));
}

TEST(Languages, EveryTextOfEveryLanguageFitsOrScrolls) {
    for (int language = 0; language <= 4; ++language)
        for (int id = -1; id >= -TEXT_COUNT; --id)
            expect_drawable(lookup(language, id), "language " + std::to_string(language) + " id " + std::to_string(id));
}

// The Mode menu's labels, some of which are not in the text table, in every
// language and for every value of their setting.
TEST(Languages, EveryModeLabelFitsOrScrolls) {
    for (int language = 0; language <= 3; ++language) {
        CalcState state{};
        state.language = static_cast<std::uint8_t>(language);
        state.current_menu = menu_slot(MenuId::MODE);
        // Bits 0 and 1 of variant switch the two flag groups, so four variants cover their
        // combinations, while variant % 3 passes through the three operating modes.
        for (int variant = 0; variant < 4; ++variant) {
            state.op_mode = static_cast<std::uint8_t>(variant % 3);
            state.angle_mode = static_cast<std::uint8_t>(variant & 1);
            flag_assign(state, FLAG_DECIMAL_COMMA | FLAG_DATE_DMY | FLAG_CAL_360, variant & 1);
            flag_assign(state, FLAG_THOUSANDS | FLAG_ANNUAL | FLAG_TVM_CANADA, variant & 2);
            for (int row = 0; row < menu_table(MenuId::MODE).count(); ++row) {
                state.menu_item = static_cast<std::uint8_t>(row);
                const char* label = item_label(state);
                // An empty label has no width and would pass the drawing check unnoticed.
                EXPECT_NE(label[0], '\0');
                expect_drawable(label, "language " + std::to_string(language) + " Mode row " + std::to_string(row) +
                                           " variant " + std::to_string(variant));
            }
        }
    }
}

}  // namespace
