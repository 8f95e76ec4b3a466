// The self-test menu: its values, and the screen, keyboard and battery tests
// with the keys they wait for.
#include "scenario.h"

#include <vector>

#include "menus/menu.h"

namespace {

int lit_pixels(const LcdImage& image) {
    int n = 0;
    for (int p = 0; p < 400; ++p) n += lcd_pixel(image, p) ? 1 : 0;
    return n;
}

TEST(SelfTest, RowsAndValues) {
    Scenario s;
    s.keys("selftest");
    EXPECT_EQ(s.top(), "Tst Screen");
    s.keys("down down");
    EXPECT_EQ(s.top(), "Checksum");
    EXPECT_EQ(s.bottom(), "0.000");
    EXPECT_EQ(s.fix(), 3);
    s.host.battery = 27;
    s.keys("down");
    EXPECT_EQ(s.bottom(), "2.700");
    s.keys("down");
    EXPECT_EQ(s.top(), "SW Version");
    EXPECT_EQ(s.bottom().substr(0, 10), "12 10 2012");
    s.keys("down");
    EXPECT_EQ(s.top(), "Zentra by Quillmark");
    s.keys("ON");
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

// A host that notes what the display showed each time a key was asked for.
class RecordingHost : public ScriptedHost {
public:
    int waitKey() override {
        lit.push_back(lit_pixels(front));
        indicator_624.push_back(lcd_pixel(front, 39));
        return ScriptedHost::waitKey();
    }
    std::vector<int> lit;
    std::vector<bool> indicator_624;
};

TEST(SelfTest, ScreenTestShowsTwelvePicturesAKeyApart) {
    Scenario s;
    RecordingHost host;
    core_bind_host(&host);
    s.keys("selftest");
    for (int i = 0; i < 12; ++i) host.queue.push_back(KEY_5);
    host.queue.push_back(KEY_7);  // not taken by the test
    s.keys("input");
    ASSERT_EQ(host.lit.size(), 12u);
    ASSERT_EQ(host.queue.size(), 1u);
    EXPECT_EQ(host.queue.front(), KEY_7);
    EXPECT_EQ(host.lit[0], 400);  // every pixel
    EXPECT_EQ(host.lit[1], 0);  // none
    // Step 0: the digit 0 everywhere (6 segments x 15 positions), a top row
    // of 43 pixels and indicator 624; step 8: all seven segments.
    EXPECT_EQ(host.lit[2], 6 * 15 + 43 + 1);
    EXPECT_EQ(host.lit[10], 7 * 15 + 43 + 1);
    EXPECT_TRUE(host.indicator_624[2]);
    EXPECT_FALSE(host.indicator_624[3]);
    // Afterwards the menu shows again.
    EXPECT_EQ(s.top(), "Tst Screen");
    EXPECT_LT(lit_pixels(host.front), 200);
}

TEST(SelfTest, KeyboardTestEndsWhenEveryKeyWasPressed) {
    Scenario s;
    s.keys("selftest down");
    for (KeyCode code = 0; code <= 40; ++code)
        if (code != 17 && code != 23 && code != 29 && code != 35) s.host.queue.push_back(code);
    s.host.queue.push_back(KEY_9);  // after the last key: left for later
    s.keys("input");
    ASSERT_EQ(s.host.queue.size(), 1u);
    EXPECT_EQ(s.host.queue.front(), KEY_9);
    EXPECT_EQ(s.top(), "Tst Keyboard");
}

TEST(SelfTest, KeyboardTestEndsOnTheChord) {
    Scenario s;
    s.keys("selftest down");
    s.host.queue = {KEY_1, KEY_2, KEY_CHORD_SELF_TEST, KEY_3};
    s.keys("input");
    ASSERT_EQ(s.host.queue.size(), 1u);
    EXPECT_EQ(s.host.queue.front(), KEY_3);
}

TEST(SelfTest, BatteryTestShowsTheLevelUntilAKeyArrives) {
    Scenario s;
    s.host.battery = 31;
    s.host.on_sleep = [](ScriptedHost& h) {
        if (h.slept_ms == 2000) h.queue.push_back(KEY_4);
    };
    s.keys("selftest down down down input");
    EXPECT_EQ(s.host.slept_ms, 2000);
    EXPECT_TRUE(s.host.queue.empty());  // the key that ended it is taken
    EXPECT_EQ(s.top(), "Tst Battery");
    EXPECT_EQ(s.bottom(), "3.100");
}

TEST(SelfTest, BatteryTestGivesUpWithoutKeys) {
    Scenario s;
    s.keys("selftest down down down input");
    EXPECT_EQ(s.host.slept_ms, 300000);
    EXPECT_EQ(s.top(), "Tst Battery");
}

}  // namespace
