// Whole displays compared with pictures checked by eye (tests/core/pictures).
// Run with ZENTRA_WRITE_PICTURES=1 to write a missing or changed picture
// instead of comparing; the test then fails so that the new picture gets
// looked at before it is committed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/calc_state.h"
#include "core/display.h"
#include "lcd_picture.h"
#include "scenario.h"
#include "texts/texts.h"

namespace {

std::string picture_path(const std::string& name) { return std::string(ZENTRA_PICTURES_DIR) + "/" + name + ".txt"; }

// The picture's text is the title line followed by what lcd_picture makes of the image, so a
// changed title alone fails the comparison just as a changed pixel does. Only the presence of
// ZENTRA_WRITE_PICTURES is tested: setting it to 0 still writes.
void expect_picture(const std::string& name, const std::string& title, const LcdImage& image) {
    const std::string picture = title + "\n" + lcd_picture(image);
    const std::string path = picture_path(name);
    if (std::getenv("ZENTRA_WRITE_PICTURES") != nullptr) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the failure is reported. A picture already there is replaced.
        std::ofstream(path) << picture;
        ADD_FAILURE() << "wrote " << path << ": look at it before committing";
        return;
    }
    std::ifstream in(path);
    // ASSERT leaves only this helper, so the calling test goes on to its next picture.
    ASSERT_TRUE(in) << "missing picture " << path;
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(picture, committed.str()) << "display differs from " << path;
}

TEST(DisplayPictures, NumberWithCommaAndPoint) {
    Scenario s;
    s.keys("1234.5 =");
    // The text is asserted before the picture is touched: with a wrong value the test stops here,
    // and no picture of it is written.
    ASSERT_EQ(s.bottom(), "1,234.50");
    expect_picture("number_comma_point", "1234.5 = with grouping and FIX 2", s.host.front);
}

TEST(DisplayPictures, NegativeNumberWithExponent) {
    Scenario s(MODE_RPN);
    s.keys("1.5E-12 enter chs");
    ASSERT_EQ(s.bottom(), "-1.50E-12");
    expect_picture("exponent", "-1.5E-12 in RPN", s.host.front);
}

TEST(DisplayPictures, KeyingPhases) {
    Scenario s;
    s.keys("- 7 .");
    ASSERT_EQ(s.bottom(), "7._");
    expect_picture("keying_front", "7. keyed after -, cursor shown", s.host.front);
    expect_picture("keying_alternate", "7. keyed after -, cursor hidden", s.host.alternate);
}

TEST(DisplayPictures, ScrolledLongText) {
    Scenario s;
    set_message(s.state, TextId::DISCOUNTED_PAYBACK);  // "Discounted Payback"
    display_refresh(s.state, true);
    ASSERT_EQ(s.state.top_scroll, 0);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(scroll_step(s.state));
    expect_picture("scrolled_text", "\"Discounted Payback\" after 20 scroll steps", s.host.front);
}

TEST(DisplayPictures, InverseLine) {
    Scenario s;
    set_message(s.state,
                "\x01"
                "Mode");
    display_refresh(s.state, true);
    expect_picture("inverse_line", "inverse \"Mode\" over 0.00", s.host.front);
}

TEST(DisplayPictures, ErrorAndGlyphs) {
    Scenario s;
    s.keys("1 / 0 =");
    expect_picture("error", "1 / 0 = shows ER: X/0", s.host.front);
    set_message(s.state, "\x81\x82\x83\x85\x87\x89\x8A\x8B\x8D\x8F\x9F\xB2\xB4");
    // With force false below, the refresh draws only because this flag is cleared. The error of 1
    // / 0 has to go as well, since its text would be shown in place of the message.
    flag_clear(s.state, FLAG_DISPLAY_VALID);
    s.state.error = 0;
    display_refresh(s.state, false);
    expect_picture("glyphs", "the calculator's own glyphs", s.host.front);
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" would become part of it.
    set_message(s.state,
                "Fran\xE7"
                "ais Espa\xF1"
                "ol");
    display_refresh(s.state, true);
    for (int i = 0; i < 30; ++i) scroll_step(s.state);
    expect_picture("accents", "Francais Espanol with their accents, scrolled 30", s.host.front);
}

}  // namespace
