// Drawing survives any bytes: random texts and offsets touch only their own
// part of the image, and fields read from a state file without their NUL
// are never read past.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/calc_state.h"
#include "core/display.h"
#include "lcd_picture.h"
#include "scenario.h"

namespace {

// Bytes run from 1 to 255: without a zero byte, c_str() hands over the whole text. The length may
// be 0, so empty texts are tried as well.
std::string random_text(std::mt19937& rng, int max_length) {
    std::uniform_int_distribution<int> length(0, max_length), byte(1, 255);
    std::string s(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : s) c = static_cast<char>(byte(rng));
    return s;
}

// Pixels of the image outside the given part keep their value.
bool only_part_changed(const LcdImage& before, const LcdImage& after, bool top_line) {
    // Each pixel is looked up by trying every pixel the chosen part maps to. Pixels that belong to
    // neither line must therefore stay unchanged in both modes.
    for (int p = 0; p < LCD_PIXELS; ++p) {
        bool in_top = false;
        for (int r = 0; r < TOP_LINE_ROWS && !in_top; ++r)
            for (int k = 0; k < TOP_LINE_COLUMNS && !in_top; ++k) in_top = top_line_pixel(r, k) == p;
        bool in_number = false;
        for (int pos = -1; pos <= 15 && !in_number; ++pos)
            for (int s = 0; s < 9 && !in_number; ++s) in_number = number_segment_pixel(pos, s) == p;
        const bool in_part = top_line ? in_top : in_number;
        if (!in_part && lcd_pixel(before, p) != lcd_pixel(after, p)) return false;
    }
    return true;
}

TEST(DisplayRobustness, RandomTextsStayInTheirLine) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> offset(0, 0xFFFF);
    std::uniform_int_distribution<std::uint64_t> word(0, (std::uint64_t{1} << 40) - 1);
    for (int i = 0; i < 300; ++i) {
        LcdImage image{};
        // Random content lets a stray clear show up as well as a stray set; on an empty image a
        // wrongly cleared pixel would go unnoticed.
        for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(image, w, word(rng));
        const LcdImage before = image;
        const std::string text = random_text(rng, 39);
        // The two remainders together cover wrapping and not wrapping, each with offset 0 and with
        // a random one, within any six rounds.
        const bool wrap = i % 2 == 0;
        const int off = i % 3 == 0 ? 0 : offset(rng);
        const int result = draw_text(image, text.c_str(), off, wrap);
        EXPECT_TRUE(only_part_changed(before, image, true)) << i;
        if (wrap) {
            EXPECT_GE(result, 0);
            // For example, offset 12 allows at most 12 / 5 + 1 = 3.
            EXPECT_LE(result, off / 5 + 1);
        } else {
            EXPECT_GE(result, -1);
            EXPECT_LE(result, TOP_LINE_FIT);
        }

        // A new snapshot is needed because draw_text has just changed the top line.
        const LcdImage before_number = image;
        draw_number_line(image, random_text(rng, 40).c_str());
        EXPECT_TRUE(only_part_changed(before_number, image, false)) << i;
    }
}

TEST(DisplayRobustness, UnterminatedTextFieldsAreNotReadPast) {
    Scenario s;
    std::memset(s.state.message, 'M', MESSAGE_SIZE);
    std::memset(s.state.top_text, 'T', TOP_TEXT_SIZE);
    display_refresh(s.state, true);
    EXPECT_EQ(s.top(), std::string(TOP_TEXT_SIZE - 1, 'M'));
    EXPECT_NE(s.state.top_scroll, TOP_SCROLL_NONE);  // 39 "M" are far wider than the line

    // The refresh has rewritten top_text, so it is filled again to leave scroll_step a field
    // without a NUL, now from an offset in mid-scroll.
    std::memset(s.state.top_text, 'T', TOP_TEXT_SIZE);
    s.state.top_scroll = 0x1234;
    // The limit in the loop turns a scroll that does not end into a failure instead of a hang.
    int steps = 0;
    while (scroll_step(s.state) && steps < 100000) ++steps;
    EXPECT_LT(steps, 100000);
    EXPECT_EQ(s.state.top_scroll, TOP_SCROLL_NONE);
}

}  // namespace
