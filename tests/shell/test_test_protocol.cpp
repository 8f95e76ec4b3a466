// The test interface's byte protocol on a buffer: each command's reply byte
// for byte, keys performed at once, the silent codes; the build identifier's
// texts; the paste table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "shell/build_id.h"
#include "shell/byte_ring.h"
#include "shell/clipboard_keys.h"
#include "shell/test_protocol.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts from a fresh state with the hosted flag set and the display already drawn.
// run() feeds command bytes to that one state, so successive calls within a test build on each
// other.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_bind_host(nullptr);
        state_start(state);
        flag_set(state, FLAG_HOSTED);
        display_refresh(state, true);
    }
    // The reply is whatever this one batch produced; an empty vector means that every byte in it
    // was silent.
    Bytes run(Bytes in) { return runTestCommands(state, in.data(), in.size()); }
    static Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
    static Bytes cat(std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // One length byte, then the characters, so it holds for texts up to 255 bytes: "7_" becomes 2,
    // '7', '_'.
    static Bytes counted(const std::string& s) { return cat({{static_cast<std::uint8_t>(s.size())}, text(s)}); }
    CalcState state{};
};

TEST_F(ProtocolTest, KeysAreSilentAndTheDisplayCommandsReplyByteForByte) {
    // 1 2 + 3 = as command bytes: performed at once, no reply.
    EXPECT_TRUE(run({KEY_1, KEY_2, KEY_PLUS, KEY_3, KEY_EQUALS}).empty());
    EXPECT_TRUE(flag_test(state, FLAG_REMOTE_KEY));

    const Bytes display = run({TEST_CMD_DISPLAY});
    // The expected top line is taken from the state, so this checks how the reply frames it, not
    // its wording.
    const std::string top = state.top_text;
    EXPECT_EQ(std::string(state.bottom_text), "15.00");
    const std::string indicators = testIndicatorText(core_host().lcdImage());
    ASSERT_EQ(indicators.size(), 10u);
    // Code 128, three counted texts, then 255 as the end mark; "15.00" travels as 5 followed by
    // its five characters.
    EXPECT_EQ(display, cat({{128}, counted(top), counted("15.00"), counted(indicators), {255}}));

    EXPECT_EQ(run({TEST_CMD_NUMBER}), cat({{129}, counted("15.00"), {255}}));

    // Keying: the number line carries the cursor.
    run({KEY_7});
    EXPECT_EQ(run({TEST_CMD_NUMBER}), cat({{129}, counted("7_"), {255}}));
}

TEST_F(ProtocolTest, NumberCommandFallsBackToTheTopLineWhenTheNumberLineIsEmpty) {
    // 1 / 0 =: an error blanks the number line.
    run({KEY_1, KEY_DIVIDE, KEY_0, KEY_EQUALS, TEST_CMD_REFRESH});
    ASSERT_EQ(state.bottom_text[0], '\0');
    const std::string top = state.top_text;
    // With an empty top line the reply would be 129, 0, 255 whether or not the fallback worked.
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(run({TEST_CMD_NUMBER}), cat({{129}, counted(top), {255}}));
}

TEST_F(ProtocolTest, ImageIdentificationPingAndSilentCodes) {
    run({KEY_4, KEY_2, TEST_CMD_REFRESH});
    Bytes image(80);
    testImageBytes(core_host().lcdImage(), image.data());
    for (int command : {TEST_CMD_IMAGE, TEST_CMD_REFRESH_IMAGE}) {
        const Bytes reply = run({static_cast<std::uint8_t>(command)});
        // The code, the two bytes 80 and 0, then the 80 image bytes: 1 + 2 + 80 = 83.
        ASSERT_EQ(reply.size(), 83u);
        EXPECT_EQ(reply, cat({{static_cast<std::uint8_t>(command), 80, 0}, image}));
    }
    // Word 0 first, least significant byte first.
    const std::uint64_t word3 = lcd_word_load(core_host().lcdImage(), 3);
    // Each word fills eight bytes, so word 3 starts at byte 3 * 8 = 24 and its top byte is 31.
    EXPECT_EQ(image[24], word3 & 0xFF);
    EXPECT_EQ(image[31], (word3 >> 56) & 0xFF);

    // The 16 counts what follows the 0: eight identification bytes and the eight characters of the
    // text.
    EXPECT_EQ(run({TEST_CMD_IDENTIFY}),
              cat({{133, 16, 0, 0x01, 0x00, 0x00, 0x20, 0x01, 0x02, 0x21, 0x71}, text("PC Pelam")}));
    EXPECT_EQ(run({TEST_CMD_PING}), Bytes{130});
    EXPECT_TRUE(run({TEST_CMD_REFRESH}).empty());

    const CalcState before = state;
    Bytes silent;
    // The two ranges leave out 128 to 133 and 255, which are commands.
    for (int b = 124; b <= 127; ++b) silent.push_back(static_cast<std::uint8_t>(b));
    for (int b = 134; b <= 254; ++b) silent.push_back(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(run(silent).empty());
    // Silent means more than no reply: the whole state must stay as it was.
    EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0);
}

TEST_F(ProtocolTest, IndicatorTextFollowsTheProtocolsPixelOrder) {
    LcdImage image{};
    // Indicator numbers 625, 624, 633, ... 626 are the pixels below.
    const int pixels[] = {79, 39, 399, 359, 319, 279, 239, 199, 159, 119};
    for (int i = 0; i < 10; ++i) {
        // With one pixel lit per pass, a swapped pair puts the '1' in the wrong place and fails.
        LcdImage one{};
        // A word holds 40 pixels: pixel 79 is word 1, bit 39, and pixel 399 is word 9, bit 39.
        lcd_word_store(one, pixels[i] / 40, std::uint64_t{1} << (pixels[i] % 40));
        std::string expected(10, '0');
        expected[static_cast<std::size_t>(i)] = '1';
        EXPECT_EQ(testIndicatorText(one), expected) << "pixel " << pixels[i];
    }
    EXPECT_EQ(testIndicatorText(image), "0000000000");
}

// The leading hex digits hold month, day and year, 12 10 2012, and the text puts the year first.
TEST(BuildIdTexts, UpdateVersionAndAboutLine) {
    EXPECT_EQ(updateVersionText(BUILD_ID), "2012_12_10");
    // Low 12 bits clear: no shift.
    EXPECT_EQ(updateVersionText(0x1210201200000000ull), "2012_12_10");
    EXPECT_EQ(aboutVersionLine(), "Version 2012 12 10. Rev:19045");
}

TEST(PasteTable, CharactersToKeys) {
    struct Case {
        const char* text;
        // Keys are listed in pressing order. A shifted function's code lies 42 above its key's, so
        // S expects KEY_SHIFT, then KEY_SIN - 42.
        std::vector<int> keys;
    } cases[] = {
        {"12+3=", {KEY_1, KEY_2, KEY_PLUS, KEY_3, KEY_EQUALS}},
        {"-0.5", {KEY_CHS, KEY_0, KEY_RADIX, KEY_5}},
        {"1E-20", {KEY_1, KEY_SHIFT, KEY_CHS, KEY_CHS, KEY_2, KEY_0}},  // shift +/- is the exponent key
        {"2e3", {KEY_2, KEY_SHIFT, KEY_CHS, KEY_3}},
        {"S C T s L R ! ^ P c A",
         {KEY_SHIFT, KEY_SIN - 42, KEY_SHIFT, KEY_COS - 42,  KEY_SHIFT, KEY_TAN - 42,       KEY_SHIFT, KEY_SQRT - 42,
          KEY_SHIFT, KEY_LN - 42,  KEY_SHIFT, KEY_RAND - 42, KEY_SHIFT, KEY_FACTORIAL - 42, KEY_SHIFT, KEY_POWER - 42,
          KEY_SHIFT, KEY_NPR - 42, KEY_SHIFT, KEY_NCR - 42,  KEY_SHIFT, KEY_ANS - 42}},
        {"(4*5)/6%", {KEY_OPEN, KEY_4, KEY_MULTIPLY, KEY_5, KEY_CLOSE, KEY_DIVIDE, KEY_6, KEY_PERCENT}},
        {"x 7\t8\n9,", {KEY_7, KEY_8, KEY_9}},  // outside the table, and spaces: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(pasteKeyCodes(c.text), c.keys) << c.text;
}

TEST(ByteRingTest, HoldsOneByteLessThanItsSizeAndWraps) {
    ByteRing<8> ring;
    for (int round = 0; round < 3; ++round) {  // the positions wrap
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(ring.push(static_cast<std::uint8_t>(i + round)));
        // The refused byte must leave the ring untouched: the size stays 7 and the pops below
        // still return the oldest bytes first.
        EXPECT_FALSE(ring.push(99));
        EXPECT_EQ(ring.size(), 7u);
        EXPECT_EQ(ring.room(), 0u);
        // Adding the round makes the values differ each time, so a byte left from an earlier round
        // would show. Two of the seven stay behind for discard() to drop.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ring.pop(), i + round);
        ring.discard();
        // An empty ring answers -1, which no stored byte from 0 to 255 can be mistaken for.
        EXPECT_EQ(ring.pop(), -1);
        EXPECT_TRUE(ring.empty());
    }
    const std::uint8_t many[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A block that does not fit is taken in part, and the return value is the count accepted: 7 of
    // 10 here.
    EXPECT_EQ(ring.pushSome(many, 10), 7u);
}

}  // namespace
