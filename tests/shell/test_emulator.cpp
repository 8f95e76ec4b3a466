// pressKey's rules, the calculator thread's loop, the window commands handed
// to it, the test burst and the host's services.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/display.h"
#include "core/key_codes.h"
#include "shell/emulator.h"

using namespace std::chrono_literals;

namespace {

class FakeWindow : public WindowServices {
public:
    void stopBlinkAndScrollTimers() override { ++timer_stops; }
    void closeWindow() override { ++closes; }
    void setBlink(bool on) override { blink = on; }
    void restartScrollTimer(int periodMs) override { scroll_period = periodMs; }
    std::atomic<int> timer_stops{0}, closes{0}, scroll_period{0};
    std::atomic<bool> blink{false};
};

class FakeTest : public TestLink {
public:
    void echoKey(std::uint8_t b) override { echoed.push_back(b); }
    bool pollTestCommand(CalcState& state) override {
        if (!poll) return false;
        return poll(state);
    }
    std::vector<int> echoed;
    std::function<bool(CalcState&)> poll;
};

std::vector<int> drain(KeyQueue& q) {
    std::vector<int> codes;
    for (int c = q.pop(); c >= 0; c = q.pop()) codes.push_back(c);
    return codes;
}

// Polls a condition on the calculator's record (taken between keys).
bool eventually(Emulator& emu, const std::function<bool(const CalcState&)>& condition) {
    for (int i = 0; i < 400; ++i) {
        bool met = false;
        emu.runExclusive([&](CalcState& s) { met = condition(s); });
        if (met) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

}  // namespace

// Without a running thread, pressKey's effects stay visible in the queue.
TEST(PressKey, QueuesSetsTheBitEchoesAndStopsTimers) {
    FakeWindow window;
    FakeTest test;
    Emulator emu(window, &test);
    emu.pressKey(KEY_7);
    emu.pressKey(100);  // queued, but no bit
    emu.pressKey(200);  // the last code that is queued
    EXPECT_EQ(emu.pressedKeys().load(), std::uint64_t{1} << KEY_7);
    EXPECT_EQ(window.timer_stops, 3);
    EXPECT_EQ(test.echoed, (std::vector<int>{KEY_7, 100, 200}));
    EXPECT_EQ(drain(emu.keyQueue()), (std::vector<int>{KEY_7, 100, 200}));
}

TEST(PressKey, CodesAbove200AreEchoedOnly) {
    FakeWindow window;
    FakeTest test;
    Emulator emu(window, &test);
    emu.pressKey(201);
    emu.pressKey(255);
    emu.pressKey(0x1FF);  // echoed as its low byte
    EXPECT_EQ(test.echoed, (std::vector<int>{201, 255, 255}));
    EXPECT_TRUE(emu.keyQueue().isEmpty());
    EXPECT_EQ(emu.pressedKeys().load(), 0u);
    EXPECT_EQ(window.timer_stops, 0);
}

TEST(PressKey, ShiftOnClosesOnlyWithNothingHeld) {
    FakeWindow window;
    FakeTest test;
    Emulator emu(window, &test);
    state_start(emu.state());

    // With a key held, shift-ON is an ordinary key.
    flag_set(emu.state(), FLAG_SHIFT);
    emu.pressKey(KEY_7);
    emu.pressKey(KEY_ON);
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(flag_test(emu.state(), FLAG_SHIFT));
    EXPECT_EQ(drain(emu.keyQueue()), (std::vector<int>{KEY_7, KEY_ON}));

    // Released everything: shift-ON switches off, and nothing else happens.
    emu.releaseKey(KEY_7);
    emu.releaseKey(KEY_ON);
    test.echoed.clear();
    window.timer_stops = 0;
    emu.pressKey(KEY_ON);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(flag_test(emu.state(), FLAG_SHIFT));
    EXPECT_TRUE(emu.keyQueue().isEmpty());
    EXPECT_TRUE(test.echoed.empty());
    EXPECT_EQ(window.timer_stops, 0);
    EXPECT_EQ(emu.pressedKeys().load(), 0u);

    // ON without shift is a key.
    emu.pressKey(KEY_ON);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(drain(emu.keyQueue()), (std::vector<int>{KEY_ON}));
}

TEST(PressKey, SixteenthKeyIsLostButItsBitIsSet) {
    FakeWindow window;
    Emulator emu(window);
    for (int code = 0; code < 16; ++code) emu.pressKey(code);
    EXPECT_EQ(emu.pressedKeys().load(), 0xFFFFu);
    const std::vector<int> codes = drain(emu.keyQueue());
    EXPECT_EQ(codes.size(), 15u);
    EXPECT_EQ(codes.back(), 14);
}

TEST(Emulator, StartUpWithoutAFileAndKeysReachTheCore) {
    FakeWindow window;
    Emulator emu(window);
    const StateFileReport report = emu.startUp({});
    EXPECT_FALSE(report.taken());
    EXPECT_TRUE(emu.calcThread().isRunning());
    EXPECT_EQ(&core_host(), &emu.host());
    EXPECT_TRUE(flag_test(emu.state(), FLAG_HOSTED));

    emu.pressKey(KEY_1);
    emu.releaseKey(KEY_1);
    emu.pressKey(KEY_2);
    emu.releaseKey(KEY_2);
    EXPECT_TRUE(eventually(emu, [](const CalcState& s) { return s.edit_digit_count == 2; }));
    EXPECT_TRUE(eventually(emu, [](const CalcState& s) { return flag_test(s, FLAG_DISPLAY_VALID); }));
    // The display was drawn into the host's front image, which the window paints.
    bool lit = false;
    for (int w = 0; w < LCD_WORDS; ++w) lit |= lcd_word_load(emu.lcdImage(), w) != 0;
    EXPECT_TRUE(lit);
}

TEST(Emulator, ResetAndSnapshotRunBetweenKeys) {
    FakeWindow window;
    Emulator emu(window);
    emu.startUp({});
    emu.pressKey(KEY_7);
    emu.reset();
    const CalcState s = emu.snapshot();
    EXPECT_FALSE(flag_test(s, FLAG_HOSTED));  // only start-up sets it
    EXPECT_EQ(s.edit_digit_count, 0);
    EXPECT_EQ(s.validity_marker, STATE_VALID_MARKER);
}

TEST(Emulator, SaveStateAndStartFromIt) {
    const auto path = std::filesystem::temp_directory_path() / "zentra-emulator-test" / "ZentraState.bin";
    std::filesystem::remove_all(path.parent_path());
    {
        FakeWindow window;
        Emulator emu(window);
        emu.startUp(path);
        emu.pressKey(KEY_8);
        emu.pressKey(KEY_7);
        ASSERT_TRUE(eventually(emu, [](const CalcState& s) { return s.edit_digit_count == 2; }));
        EXPECT_TRUE(emu.saveState(path));
    }
    FakeWindow window;
    Emulator emu(window);
    const StateFileReport report = emu.startUp(path);
    EXPECT_TRUE(report.taken());
    const CalcState s = emu.snapshot();
    EXPECT_EQ(s.edit_digit_count, 2);
    EXPECT_EQ(s.edit_mantissa, 0x87u);
    std::filesystem::remove_all(path.parent_path());
}

TEST(CalcThread, CommandThatCannotStartInTimeNeverRuns) {
    FakeWindow window;
    Emulator emu(window);
    emu.startUp({});
    std::atomic<bool> release{false};
    emu.post([&](CalcState&) {
        while (!release) std::this_thread::sleep_for(1ms);  // the thread is busy
    });
    std::atomic<int> ran{0};
    EXPECT_FALSE(emu.calcThread().runExclusiveFor([&](CalcState&) { ++ran; }, 20ms));
    EXPECT_FALSE(emu.saveState(std::filesystem::temp_directory_path() / "zentra-never" / "s.bin", 20ms));
    release = true;
    emu.runExclusive([&](CalcState&) {});  // everything before it has run
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "zentra-never"));
}

TEST(CalcThread, CommandsRunInlineWhenNotRunningOrOnItself) {
    FakeWindow window;
    Emulator emu(window);
    int ran = 0;
    emu.runExclusive([&](CalcState&) { ++ran; });  // not started
    EXPECT_EQ(ran, 1);
    emu.startUp({});
    std::atomic<int> nested{0};
    emu.runExclusive([&](CalcState&) {
        // A command that hands over another from the thread itself must not deadlock.
        emu.runExclusive([&](CalcState&) { ++nested; });
    });
    EXPECT_EQ(nested, 1);
    emu.calcThread().stop();
    emu.post([&](CalcState&) { ++ran; });
    EXPECT_EQ(ran, 2);
}

TEST(EmulatorHost, WaitKeyServesCommandsAndEndsOnStop) {
    FakeWindow window;
    Emulator emu(window);
    emu.startUp({});
    std::atomic<int> got{-2};
    emu.post([&](CalcState&) { got = emu.host().waitKey(); });
    // The window is not locked out while the core waits for a key.
    std::atomic<bool> served{false};
    emu.runExclusive([&](CalcState&) { served = true; });
    EXPECT_TRUE(served);
    EXPECT_EQ(got, -2);
    emu.queueKey(KEY_7);
    emu.runExclusive([](CalcState&) {});
    EXPECT_EQ(got, KEY_7);

    emu.post([&](CalcState&) { got = emu.host().waitKey(); });
    emu.runExclusive([](CalcState&) {});
    emu.calcThread().stop();
    EXPECT_EQ(got, -1);
}

// A program that runs until a key arrives, or a computation that runs until
// ON is held, must not keep the emulator from closing.
TEST(Emulator, ClosingEndsWorkThatWaitsForAKey) {
    for (const bool wants_held_on : {false, true}) {
        FakeWindow window;
        auto emu = std::make_unique<Emulator>(window);
        Emulator* const raw_emu = emu.get();
        emu->startUp({});
        std::atomic<bool> started{false};
        emu->post([&, raw = emu.get()](CalcState&) {
            started = true;
            if (wants_held_on) {
                while ((raw->host().pressedKeys() >> KEY_ON & 1) == 0) std::this_thread::yield();
            } else {
                while (raw->host().keyQueueEmpty()) std::this_thread::yield();
                raw->host().keyQueuePop();  // taken out and discarded
            }
        });
        while (!started) std::this_thread::yield();
        std::atomic<bool> closed{false};
        std::thread closer([&] {
            emu.reset();
            closed = true;
        });
        for (int i = 0; i < 500 && !closed; ++i) std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(closed) << wants_held_on;
        if (!closed) {
            // Let the failed case end instead of hanging the run.
            raw_emu->pressedKeys().press(KEY_ON);
            raw_emu->keyQueue().push(KEY_ON);
        }
        closer.join();
    }
}

TEST(EmulatorHost, HardwareServicesAndImageSwap) {
    FakeWindow window;
    Emulator emu(window);
    EmulatorHost& host = emu.host();
    EXPECT_EQ(host.readBatteryLevel(), 30);
    EXPECT_TRUE(host.hasExtendedFeatures());
    host.setClockRate(36000000);
    host.setBlink(true);
    EXPECT_TRUE(window.blink);
    host.setBlink(false);
    EXPECT_FALSE(window.blink);

    lcd_word_store(host.lcdImage(), 0, 0x1111);
    lcd_word_store(host.lcdImage(), 9, 0x9999);
    host.swapLcdImages();
    EXPECT_EQ(lcd_word_load(host.lcdImage(), 0), 0u);
    EXPECT_EQ(lcd_word_load(host.alternateImage(), 0), 0x1111u);
    EXPECT_EQ(lcd_word_load(host.alternateImage(), 9), 0x9999u);

    emu.pressKey(KEY_7);
    EXPECT_EQ(host.pressedKeys(), std::uint64_t{1} << KEY_7);
    EXPECT_EQ(host.keyQueuePeek(), KEY_7);
    EXPECT_FALSE(host.keyQueueEmpty());
    EXPECT_EQ(host.keyQueuePop(), KEY_7);
    EXPECT_TRUE(host.keyQueueEmpty());
}

TEST(Emulator, BlinkAndScrollTicksRunOnTheCalculatorThread) {
    FakeWindow window;
    Emulator emu(window);
    emu.startUp({});
    emu.runExclusive([&](CalcState&) {
        for (int w = 0; w < LCD_WORDS; ++w) {
            lcd_word_store(emu.host().lcdImage(), w, 1);
        }
    });
    const std::uint64_t alternate0 = lcd_word_load(emu.host().alternateImage(), 0);
    emu.blinkTick();
    emu.runExclusive([](CalcState&) {});
    EXPECT_EQ(lcd_word_load(emu.lcdImage(), 0), alternate0);
    EXPECT_EQ(lcd_word_load(emu.host().alternateImage(), 0), 1u);

    // A text too long for the line scrolls; each tick moves it on and asks
    // for the next tick 100 ms later.
    emu.runExclusive([](CalcState& s) { draw_top_line(s, "A TEXT MUCH TOO LONG FOR THE TOP LINE"); });
    ASSERT_NE(emu.topScroll(), TOP_SCROLL_NONE);
    const std::uint16_t before = emu.topScroll();
    emu.scrollTick();
    emu.runExclusive([](CalcState&) {});
    EXPECT_EQ(window.scroll_period, 100);
    EXPECT_EQ(emu.topScroll(), static_cast<std::uint16_t>(before + 1));
}

// Test commands are answered in a burst; a key pressed meanwhile waits until
// the client has been silent for an eighth of a second.
TEST(CalcThread, KeyDuringTestBurstWaitsForSilence) {
    FakeWindow window;
    FakeTest test;
    std::atomic<int> bytes{0};
    std::mutex seen_mutex;
    std::vector<int> digits_seen;  // edit_digit_count at every command handled
    test.poll = [&](CalcState& s) {
        if (bytes.load() == 0) return false;
        --bytes;
        std::lock_guard<std::mutex> lock(seen_mutex);
        digits_seen.push_back(s.edit_digit_count);
        return true;
    };
    Emulator emu(window, &test);
    emu.startUp({});
    bytes = 1;
    emu.pressKey(KEY_1);  // wakes the thread: key 1, then the burst starts
    const auto burst_start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(20ms);
    emu.pressKey(KEY_2);  // queued during the burst
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(20ms);
        bytes = 1;  // the client keeps talking
    }
    ASSERT_TRUE(eventually(emu, [](const CalcState& s) { return s.edit_digit_count == 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - burst_start, 100ms + CalcThread::TEST_IDLE_WINDOW);
    std::lock_guard<std::mutex> lock(seen_mutex);
    ASSERT_GE(digits_seen.size(), 2u);
    for (int d : digits_seen) EXPECT_EQ(d, 1);  // key 2 never ran during the burst
}
