// The window thread, the calculator thread and a pipe-like thread at once:
// random key presses and releases, Reset, snapshots and state-file writes,
// blink and scroll ticks, and test commands answered by the calculator
// thread. Run under ThreadSanitizer (ZENTRA_TSAN) it must report nothing;
// in any build it must end with a sound record and a readable state file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "core/key_codes.h"
#include "shell/emulator.h"

using namespace std::chrono_literals;

namespace {

class CountingWindow : public WindowServices {
public:
    void stopBlinkAndScrollTimers() override { ++stops; }
    void closeWindow() override { ++closes; }
    void setBlink(bool on) override { blink = on; }
    void restartScrollTimer(int) override { ++scrolls; }
    std::atomic<int> stops{0}, closes{0}, scrolls{0};
    std::atomic<bool> blink{false};
};

// Bytes "arrive" from another thread; the calculator thread takes them one
// at a time and answers by reading the display texts, as the test pipe does.
class PipeLikeTest : public TestLink {
public:
    bool pollTestCommand(CalcState& state) override {
        int n = pending.load(std::memory_order_acquire);
        while (n > 0 && !pending.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) {
        }
        if (n <= 0) return false;
        answered += static_cast<int>(state.top_text[0] != 0x7F) + static_cast<int>(state.bottom_text[0] != 0x7F);
        return true;
    }
    void echoKey(std::uint8_t) override { ++echoes; }
    std::atomic<int> pending{0};
    std::atomic<int> echoes{0};
    int answered = 0;  // calculator thread only
};

}  // namespace

TEST(ConcurrencyStress, WindowCalculatorAndPipeThreads) {
    const auto path = std::filesystem::temp_directory_path() / "zentra-stress" / "ZentraState.bin";
    std::filesystem::remove_all(path.parent_path());

    CountingWindow window;
    PipeLikeTest test;
    Emulator emu(window, &test);
    emu.startUp({});

    std::atomic<bool> done{false};
    std::thread pipe([&] {
        // Talks in bursts with silences long enough for the keys to go through.
        std::mt19937 rng(7);
        while (!done) {
            for (int i = 0; i < 20 && !done; ++i) {
                test.pending.fetch_add(1 + static_cast<int>(rng() % 3), std::memory_order_acq_rel);
                emu.wakeCalculator();
                std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
            }
            std::this_thread::sleep_for(150ms);
        }
    });

    // The window thread: this one.
    std::mt19937 rng(11);
    const auto end = std::chrono::steady_clock::now() + 1500ms;
    int round = 0;
    int saved = 0;
    std::uint64_t paint_checksum = 0;
    while (std::chrono::steady_clock::now() < end) {
        ++round;
        // Keys of every kind except shift-ON's close, pressed and released.
        const int code = static_cast<int>(rng() % 84);
        emu.pressKey(code);
        if (rng() % 4 != 0) emu.releaseKey(code);
        if (round % 5 == 0) emu.pressKey(201 + static_cast<int>(rng() % 50));
        // Painting reads the image while the core draws it.
        for (int w = 0; w < LCD_WORDS; ++w) paint_checksum += lcd_word_load(emu.lcdImage(), w);
        (void)emu.topScroll();
        (void)flag_test(emu.state(), FLAG_SHIFT);
        if (round % 7 == 0) emu.blinkTick();
        if (round % 11 == 0) emu.scrollTick();
        if (round % 97 == 0) emu.reset();
        if (round % 53 == 0) {
            // Paste: clear the edit line between keys, then queue a few codes.
            emu.runExclusive([](CalcState& s) {
                s.edit_digit_count = 0;
                s.edit_mantissa = 0;
            });
            for (int k : {KEY_1, KEY_PLUS, KEY_2, KEY_EQUALS}) emu.queueKey(k);
        }
        if (round % 61 == 0 && emu.saveState(path)) ++saved;
        if (round % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 500));
        if (round % 89 == 0) {
            // Let everything go up, as a user would between bursts of typing.
            for (int k = 0; k < 64; ++k) emu.releaseKey(k);
        }
    }
    done = true;
    pipe.join();
    for (int k = 0; k < 64; ++k) emu.releaseKey(k);
    emu.reset();

    const CalcState s = emu.snapshot();
    EXPECT_EQ(s.validity_marker, STATE_VALID_MARKER);
    EXPECT_GE(s.value_top, -1);
    EXPECT_LT(s.value_top, VALUE_STACK_SIZE);
    EXPECT_GT(round, 100);
    EXPECT_GT(saved, 0);
    EXPECT_GT(test.echoes.load(), round);
    CalcState loaded{};
    state_start(loaded);
    EXPECT_TRUE(readStateFile(path, loaded).taken());
    emu.calcThread().stop();
    EXPECT_GT(test.answered, 0);  // read after the thread ended
    RecordProperty("rounds", round);
    RecordProperty("paint_checksum", std::to_string(paint_checksum));
    std::filesystem::remove_all(path.parent_path());
}
