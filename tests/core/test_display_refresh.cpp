// display_refresh: what the two lines show for errors, values, keying,
// stored failures and settings, the blink phase while keying, the
// indicators and the switched-off display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/calc_state.h"
#include "core/display.h"
#include "texts/texts.h"
#include "decimal/error_code.h"
#include "lcd_picture.h"
#include "scenario.h"

namespace {

// Looks at the segments of all 17 positions, -1 and 15 included, and not at the decoded text, so a
// single stray segment is enough to return false.
bool number_line_blank(const LcdImage& image) {
    for (int pos = -1; pos <= 15; ++pos)
        if (number_position_segments(image, pos) != 0) return false;
    return true;
}

// Counts the pixels that differ. *last ends as the highest differing pixel number and is left
// untouched when the images are equal, so a caller should preset it; with a count of 1 it names
// the one pixel that changed.
int differing_pixels(const LcdImage& a, const LcdImage& b, int* last = nullptr) {
    int n = 0;
    for (int p = 0; p < LCD_PIXELS; ++p)
        if (lcd_pixel(a, p) != lcd_pixel(b, p)) {
            ++n;
            if (last != nullptr) *last = p;
        }
    return n;
}

// Builds an invalid value that carries an error code: the code fills the first word, and the
// second holds only the mark 0x40000000. Code 0 gives the plain no-value word.
constexpr PackedReal invalid_carrying(int code) { return PackedReal{static_cast<std::uint32_t>(code), 0x40000000u}; }

TEST(DisplayRefresh, ErrorShowsItsTextAndABlankNumberLine) {
    Scenario s;
    s.keys("1 / 0 =");
    EXPECT_EQ(s.top(), "ER: X/0");
    EXPECT_EQ(s.bottom(), "");
    EXPECT_TRUE(number_line_blank(s.host.front));
    s.keys("5");  // the next key clears it and is performed
    EXPECT_EQ(s.top(), "");
    EXPECT_EQ(s.bottom(), "5_");

    s.state.error = ERR_INVALID_INPUT;
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), "ER: Invalid Input");
    EXPECT_EQ(s.bottom(), "");
    // Codes without a text blank both lines.
    s.state.error = 20;
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), "");
    EXPECT_EQ(s.bottom(), "");
}

TEST(DisplayRefresh, ValuesFollowTheDisplaySettings) {
    struct Case {
        const char* name;
        int fix;
        std::uint32_t flags_on, flags_off;
        const char* keys;
        const char* bottom;
    } cases[] = {
        {"grouping, FIX 2", 2, FLAG_THOUSANDS, 0, "1234.5 =", "1,234.50"},
        {"comma radix", 2, FLAG_THOUSANDS | FLAG_DECIMAL_COMMA, 0, "1234.5 =", "1.234,50"},
        {"no grouping", 2, 0, FLAG_THOUSANDS, "1234.5 =", "1234.50"},
        {"FIX 2 of 1/3", 2, 0, 0, "1 / 3 =", "0.33"},
        {"all digits", -1, 0, 0, "1 / 3 =", "3.33333333333E-1"},
        {"exponent", 2, 0, 0, "1.5E-12 =", "1.50E-12"},
        {"keying keeps the cursor", 2, FLAG_THOUSANDS, 0, "1234.5", "1,234.5_"},
    };
    // Each row gets a fresh Scenario, so no setting leaks into the next one. The settings are made
    // before the keys, and a row with both flag sets 0 runs with the flags the Scenario starts
    // with.
    for (const Case& c : cases) {
        Scenario s;
        fix_digits_set(s.state, c.fix);
        flag_set(s.state, c.flags_on);
        flag_clear(s.state, c.flags_off);
        s.keys(c.keys);
        EXPECT_EQ(s.bottom(), c.bottom) << c.name;
    }
}

TEST(DisplayRefresh, DateValueShowsItsWeekdayInTheExponent) {
    Scenario s;
    s.state.reg_x = PackedReal{0x00000000u, 0x71012008u};  // 1.012008, a date
    s.state.entry_state = ENTRY_RESULT;
    display_refresh(s.state, true);
    const std::string bottom = s.bottom();
    // This has to be an ASSERT: bottom[9] is read further down and exists only if the text has ten
    // characters, "1 1 2008E" and the weekday digit.
    ASSERT_EQ(bottom.size(), 10u) << bottom;
    EXPECT_EQ(bottom.substr(0, 9), "1 1 2008E");
    // Month, day and year in positions 0..7, the weekday digit first in the exponent.
    constexpr int DIGITS[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
    // The eight characters of "1 1 2008" fill positions 0 to 7, so position 1 is the gap after the
    // month and position 7 the 8 that ends the year.
    EXPECT_EQ(number_position_segments(s.host.front, 0), DIGITS[1]);
    EXPECT_EQ(number_position_segments(s.host.front, 1), 0);
    EXPECT_EQ(number_position_segments(s.host.front, 7), DIGITS[8]);
    // The expected pattern is looked up from the digit in the text, so this checks that segments
    // and text agree without fixing which digit the weekday has.
    EXPECT_EQ(number_position_segments(s.host.front, 13), DIGITS[bottom[9] - '0']);
}

TEST(DisplayRefresh, StoredFailureShowsLabelColonAndErrorText) {
    Scenario s;
    s.state.reg_x = invalid_carrying(ERR_NO_SOLUTION);  // "Ans 1" shows X
    s.state.menu_item = 1;
    s.state.entry_state = ENTRY_MENU_VALUE;
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), "Ans 1: ER: No Solution");
    EXPECT_EQ(s.bottom(), "");
    EXPECT_TRUE(number_line_blank(s.host.front));

    // A composition longer than the field is cut to 39 characters.
    s.state.reg_x = invalid_carrying(ERR_IRR_NOT_UNIQUE);
    display_refresh(s.state, true);
    // The full text has 43 characters and the field holds 39 and the NUL, so the line ends in "Not
    // F".
    EXPECT_EQ(s.top(), std::string("Ans 1: ER: Unique solution to IRR Not Found").substr(0, TOP_TEXT_SIZE - 1));

    // The no-value word carries no error: nothing is appended.
    s.state.reg_x = invalid_carrying(0);
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), "Ans 1");
}

TEST(DisplayRefresh, MarkerValueShowsItsNumberInTheExponentDigits) {
    Scenario s;
    s.state.reg_x = PackedReal{42u, 0xF0000000u};
    s.state.entry_state = ENTRY_RESULT;
    display_refresh(s.state, true);
    EXPECT_EQ(s.bottom(), "E42");
    // 0x2E and 0x5D are the patterns of 4 and 2 in the digit table of the weekday test, so 42
    // stands in positions 13 and 14.
    EXPECT_EQ(number_position_segments(s.host.front, 13), 0x2E);
    EXPECT_EQ(number_position_segments(s.host.front, 14), 0x5D);
}

// The sources are added one at a time and the earlier ones stay set, so every change of the
// returned text shows that the new source outranks those before it: message, then menu label, then
// error, then the question of a pending action.
TEST(DisplayRefresh, TopLineSourceByPriority) {
    Scenario s;
    set_message(s.state, TextId::ALL_RESET);
    EXPECT_STREQ(top_line_source(s.state), "All Reset");
    s.state.menu_item = 2;  // a base-menu row other than the first shows its label
    EXPECT_STREQ(top_line_source(s.state), "Ans 2");
    s.state.error = ERR_DIV_ZERO;
    EXPECT_STREQ(top_line_source(s.state), "ER: X/0");
    s.state.pending_action = 1;  // a confirmation shows its question above all
    set_message(s.state, "Del.All?");
    EXPECT_STREQ(top_line_source(s.state), "Del.All?");

    set_message(s.state, TextId::NONE);
    EXPECT_STREQ(s.state.message, "");
    set_message(s.state, nullptr);
    EXPECT_STREQ(s.state.message, "");
    // The text has 43 characters. A length of exactly MESSAGE_SIZE - 1 shows that it is cut and
    // that the last byte is kept for the NUL.
    set_message(s.state, "0123456789012345678901234567890123456789XYZ");
    EXPECT_EQ(std::strlen(s.state.message), static_cast<std::size_t>(MESSAGE_SIZE - 1));
}

TEST(DisplayRefresh, KeyingBlinksOnlyTheCursor) {
    Scenario s;
    s.keys("1 2");
    EXPECT_EQ(s.bottom(), "12_");
    EXPECT_TRUE(s.host.blinking);
    int pixel = -1;
    EXPECT_EQ(differing_pixels(s.host.front, s.host.alternate, &pixel), 1);
    // The digits 1 and 2 take positions 0 and 1, so the cursor is segment 6 of position 2, the
    // next free one.
    EXPECT_EQ(pixel, number_segment_pixel(2, 6));
    EXPECT_TRUE(lcd_pixel(s.host.front, pixel));  // the cursor shows first

    s.keys("+");
    EXPECT_FALSE(s.host.blinking);

    // Keys still waiting in the queue: no blink phase is prepared.
    Scenario q;
    // The waiting key must be in the queue before the press, so that the refresh after KEY_1
    // already finds it there.
    q.host.queue.push_back(KEY_5);
    q.press(KEY_1);
    EXPECT_FALSE(q.host.blinking);
}

TEST(DisplayRefresh, NoScrollingWhileKeying) {
    Scenario s;
    s.keys("5");
    set_message(s.state, TextId::DISCOUNTED_PAYBACK);  // "Discounted Payback" is wider than the line
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), "Discounted Payback");
    // The text is drawn from its start, but no scroll offset is set up. After "+" ends the keying,
    // the same text gets offset 0, which is a scroll ready to begin.
    EXPECT_EQ(s.state.top_scroll, TOP_SCROLL_NONE);

    s.keys("+");
    set_message(s.state, TextId::DISCOUNTED_PAYBACK);
    display_refresh(s.state, true);
    EXPECT_EQ(s.state.top_scroll, 0);
}

TEST(DisplayRefresh, DrawsOnlyWhenInvalidOrForced) {
    Scenario s;
    set_message(s.state, "first");
    display_refresh(s.state, true);
    set_message(s.state, "second");
    // The forced refresh left the display marked valid, so this call draws nothing and "first"
    // stays although the message has changed. Code that changes the state must clear the flag or
    // force the refresh.
    display_refresh(s.state, false);
    EXPECT_EQ(s.top(), "first");
    flag_clear(s.state, FLAG_DISPLAY_VALID);
    display_refresh(s.state, false);
    EXPECT_EQ(s.top(), "second");
    EXPECT_TRUE(flag_test(s.state, FLAG_DISPLAY_VALID));
}

TEST(DisplayRefresh, SwitchedOffClearsEveryPixel) {
    Scenario s;
    s.keys("1 2");
    ASSERT_TRUE(s.host.blinking);
    flag_set(s.state, FLAG_OFF);
    // The call is not forced and the test does not clear FLAG_DISPLAY_VALID itself; FLAG_OFF is
    // the only thing it changes before expecting an empty display. Starting from a blinking entry
    // shows that the blink phase is stopped too.
    display_refresh(s.state, false);
    EXPECT_FALSE(s.host.blinking);
    EXPECT_EQ(s.state.top_scroll, TOP_SCROLL_NONE);
    for (int p = 0; p < LCD_PIXELS; ++p) EXPECT_FALSE(lcd_pixel(s.host.front, p)) << p;
}

TEST(DisplayRefresh, IndicatorsFollowTheState) {
    Scenario s(MODE_RPN);
    display_refresh(s.state, true);
    EXPECT_EQ(indicators_picture(s.host.front), "indicators: 610\n");

    s.host.hold(KEY_SHIFT);  // the shift key held down lights shift too
    s.state.angle_mode = 0;
    flag_set(s.state, FLAG_STO | FLAG_BEGIN | FLAG_CAL_360 | FLAG_RESERVED_3);
    display_refresh(s.state, true);
    EXPECT_EQ(indicators_picture(s.host.front), "indicators: 610 624 626 627 629 630 631\n");

    s.host.release(KEY_SHIFT);
    // The state carries over between the steps, so whatever the second step lit has to be taken
    // back here. angle_mode is left at 0 and keeps its indicator.
    flag_clear(s.state, FLAG_STO | FLAG_BEGIN | FLAG_CAL_360 | FLAG_RESERVED_3);
    flag_set(s.state, FLAG_SHIFT | FLAG_RCL);
    s.state.op_mode = MODE_CHAIN;
    display_refresh(s.state, true);
    // 610 goes out with RPN mode and 628 comes with FLAG_RCL. 624 and 627 stay from the step
    // before, for the angle mode and for shift, which now comes from its flag and not from the
    // held key.
    EXPECT_EQ(indicators_picture(s.host.front), "indicators: 624 627 628\n");
}

}  // namespace
