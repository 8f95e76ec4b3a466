// A keystroke program that loops for ever inside the emulator: keyed through
// the key queue as a user keys it, run by the key it is bound to, stopped by
// the next key (which is not performed), and ended when the emulator closes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include "core/key_codes.h"
#include "shell/emulator.h"

using namespace std::chrono_literals;

namespace {

constexpr KeyCode LBL = 94, GTO = 90;

// Presses and releases each key, waiting until the calculator took it.
void type(Emulator& emu, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) {
        emu.pressKey(k);
        emu.releaseKey(k);
        emu.runExclusive([](CalcState&) {});
    }
}

// Program 0, bound to the 7 key: Lbl 01, 1, STO + 2, Gto 01.
void key_the_loop(Emulator& emu) {
    type(emu, {KEY_MACRO, KEY_INPUT, KEY_UP, KEY_7, KEY_DOWN, LBL, KEY_0, KEY_1, KEY_1, KEY_STO, KEY_PLUS, KEY_2, GTO,
               KEY_0, KEY_1, KEY_ON, KEY_ON});
}

bool wait_for(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

void start_the_loop(Emulator& emu) {
    emu.pressKey(KEY_7);
    emu.releaseKey(KEY_7);
    ASSERT_TRUE(wait_for([&] { return flag_test(emu.state(), FLAG_RUNNING); }));
    std::this_thread::sleep_for(30ms);  // round and round
}

TEST(ProgramInTheEmulator, AKeyStopsALoopAndIsNotPerformed) {
    NoWindowServices window;
    Emulator emu(window);
    emu.startUp({});
    key_the_loop(emu);
    start_the_loop(emu);
    emu.pressKey(KEY_9);
    emu.releaseKey(KEY_9);
    const CalcState s = emu.snapshot();  // taken once the 9 was handled
    EXPECT_FALSE(flag_test(s, FLAG_RUNNING));
    EXPECT_EQ(s.prgm_step, PRGM_STEP_NONE);
    EXPECT_TRUE(emu.keyQueue().isEmpty());
    EXPECT_NE(s.edit_mantissa & 0xF, 9u);  // the 9 was not keyed
    EXPECT_NE(packed_word(s.mem[2]), 0u);  // the loop counted in Mem 2
}

TEST(ProgramInTheEmulator, ClosingEndsALoop) {
    NoWindowServices window;
    auto emu = std::make_unique<Emulator>(window);
    Emulator* const raw = emu.get();
    emu->startUp({});
    key_the_loop(*emu);
    start_the_loop(*emu);
    std::atomic<bool> closed{false};
    std::thread closer([&] {
        emu.reset();
        closed = true;
    });
    EXPECT_TRUE(wait_for([&] { return closed.load(); }));
    if (!closed) {
        // Let the failed case end instead of hanging the run.
        raw->pressedKeys().press(KEY_ON);
        raw->keyQueue().push(KEY_ON);
    }
    closer.join();
}

}  // namespace
