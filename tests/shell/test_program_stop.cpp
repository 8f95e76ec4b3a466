// A keystroke program that loops for ever inside the emulator: keyed through
// the key queue as a user keys it, run by the key it is bound to, stopped by
// the next key (which is not performed), and ended when the emulator closes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include <unistd.h>

#include "core/key_codes.h"
#include "shell/emulator.h"
#include "shell/state_keeper.h"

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

// The last save stops a program still running, as ON stops it (the ON is not
// performed), and saves what it did; it neither waits in vain nor calls a
// wait a connection error.
TEST(ProgramInTheEmulator, TheLastSaveStopsARunningProgram) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zentra-program-stop-" + std::to_string(::getpid()) + ".bin");
    NoWindowServices window;
    Emulator emu(window);
    emu.startUp({});
    key_the_loop(emu);
    start_the_loop(emu);
    StateKeeper keeper(emu, file);
    keeper.start();
    const StateWriteResult result = keeper.finish();
    ASSERT_TRUE(result) << result.describe(file);
    CalcState saved{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    std::filesystem::remove(file);
    EXPECT_FALSE(flag_test(saved, FLAG_RUNNING));
    EXPECT_EQ(saved.prgm_step, PRGM_STEP_NONE);
    EXPECT_NE(packed_word(saved.mem[2]), 0u);  // what the loop counted
    EXPECT_EQ(make_error_code(StateWriteError::Busy).message().find("onnection"), std::string::npos);
}

// With nothing running, the stop asked for the last save changes nothing (an
// ON performed would clear the entry), and nothing of it lingers: a program
// started afterwards runs until a key comes.
TEST(ProgramInTheEmulator, TheLastSaveWithNothingRunningChangesNothing) {
    NoWindowServices window;
    Emulator emu(window);
    emu.startUp({});
    key_the_loop(emu);
    type(emu, {KEY_4, KEY_2});
    const CalcState before = emu.snapshot();
    ASSERT_EQ(before.edit_digit_count, 2);
    CalcState copy{};
    ASSERT_TRUE(emu.stopAndSnapshot(copy, 5s));
    const CalcState after = emu.snapshot();
    for (const CalcState& s : {copy, after}) {
        EXPECT_EQ(s.edit_digit_count, 2);
        EXPECT_EQ(s.edit_mantissa, before.edit_mantissa);
        EXPECT_EQ(s.current_menu, before.current_menu);
    }
    start_the_loop(emu);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(flag_test(emu.state(), FLAG_RUNNING));
    emu.pressKey(KEY_9);
    emu.releaseKey(KEY_9);
}

}  // namespace
