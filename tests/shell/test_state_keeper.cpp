// The background saves: only after a change, once the calculator is idle, at
// most once per interval, never the same record twice, the final save, and
// failures handed to the listener.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "core/key_codes.h"
#include "shell/emulator.h"
#include "shell/state_keeper.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Counts the files written and can refuse to write.
class CountingOps : public StateFileOps {
public:
    // Counts a write only when it is let through: a refusal returns before the time is recorded,
    // so count() stays unchanged by failed saves. The time is taken on entry, before the file
    // work, so gaps in times run from start to start.
    std::error_code writeDurably(const fs::path& p, const void* data, std::size_t size,
                                 const StateFileMode& mode) override {
        if (refuse) return std::make_error_code(std::errc::no_space_on_device);
        // Held across the real write as well, so count() blocks until that write has returned. A
        // test that sees the count rise can therefore read the file at once.
        std::lock_guard<std::mutex> lock(mutex);
        times.push_back(std::chrono::steady_clock::now());
        return StateFileOps::writeDurably(p, data, size, mode);
    }
    std::size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return times.size();
    }
    // Atomic because a test flips it while the keeper's thread may be inside writeDurably.
    std::atomic<bool> refuse{false};
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> times;
};

// Polls every 5 ms and returns as soon as done() holds, so a generous limit costs time only on
// failure. done() is checked before the clock, hence at least once even with a limit of zero.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A missing or short file raises no error: the bytes not read stay zero, and the caller's
// comparison is what fails.
CalcState read_record(const fs::path& p) {
    CalcState s{};
    std::ifstream(p, std::ios::binary).read(reinterpret_cast<char*>(&s), sizeof s);
    return s;
}

bool same(const CalcState& a, const CalcState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class StateKeeperTest : public ::testing::Test {
protected:
    // The folder is removed but not created again, so the first save starts without it.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("zentra-keeper-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = folder / "ZentraState.bin";
        emulator.startUp({});
    }
    void TearDown() override { fs::remove_all(folder); }
    void type(std::initializer_list<int> codes) {
        for (int code : codes) {
            emulator.pressKey(code);
            emulator.releaseKey(code);
        }
    }
    // Declared before emulator, which is constructed with a reference to it and is destroyed
    // first. Each test's keeper is a local, so it goes before all of these members.
    NoWindowServices window;
    Emulator emulator{window};
    CountingOps ops;
    fs::path folder, path;
};

}  // namespace

TEST_F(StateKeeperTest, NothingIsWrittenWithoutAChange) {
    StateKeeper keeper(emulator, path, {.idle = 10ms, .minInterval = 10ms}, &ops);
    keeper.start();
    emulator.refreshDisplay();  // window commands are no change
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ops.count(), 0u);
}

TEST_F(StateKeeperTest, AChangeIsSavedOnceIdleAndTheSameRecordNotAgain) {
    std::atomic<int> heard{0};  // outlives the keeper's thread
    StateKeeper keeper(emulator, path, {.idle = 50ms, .minInterval = 10ms}, &ops);
    keeper.setListener([&](const StateWriteResult& r) {
        if (r) ++heard;
    });
    keeper.start();
    type({KEY_5, KEY_5, KEY_5, KEY_STO, KEY_3});
    ASSERT_TRUE(within(10s, [&] { return ops.count() == 1; }));
    // A separate wait, because the count rises inside the write, before the listener can hear its
    // result.
    EXPECT_TRUE(within(10s, [&] { return heard == 1; }));
    EXPECT_TRUE(same(read_record(path), emulator.snapshot()));
    // A change noted that left the record as it was writes nothing.
    keeper.noteChange();
    // Well past both the 50 ms idle time and the 10 ms interval, so a second save would have had
    // time to show.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ops.count(), 1u);
    EXPECT_EQ(keeper.writes(), 1u);
}

// Keys arriving faster than the idle time postpone the save; a calculator
// that keeps changing is saved at most once per interval.
TEST_F(StateKeeperTest, SavesAreSpacedByTheInterval) {
    StateKeeper keeper(emulator, path, {.idle = 0ms, .minInterval = 100ms}, &ops);
    keeper.start();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) {
        type({i % 2 ? KEY_1 : KEY_2});
        std::this_thread::sleep_for(10ms);
    }
    // The last key must reach the file too, even if it fell inside an interval.
    ASSERT_TRUE(within(10s, [&] { return same(read_record(path), emulator.snapshot()); }));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::lock_guard<std::mutex> lock(ops.mutex);
    EXPECT_GE(ops.times.size(), 2u);
    // The first save needs no wait, hence the extra one: 650 ms allows 650 / 100 = 6, plus 1, so 7
    // saves.
    EXPECT_LE(ops.times.size(), static_cast<std::size_t>(elapsed / 100ms) + 1);
    for (std::size_t i = 1; i < ops.times.size(); ++i) EXPECT_GE(ops.times[i] - ops.times[i - 1], 100ms);
}

// Keys that never pause still get their changes saved after the longest delay.
TEST_F(StateKeeperTest, KeysWithoutAPauseAreSavedAfterTheLongestDelay) {
    // With an idle time of an hour, only the 100 ms longest delay can bring about this save.
    StateKeeper keeper(emulator, path, {.idle = 1h, .minInterval = 10ms, .maxDelay = 100ms}, &ops);
    keeper.start();
    type({KEY_9});
    EXPECT_TRUE(within(10s, [&] { return ops.count() >= 1; }));
}

TEST_F(StateKeeperTest, TheFinalSaveWritesAndEndsTheBackgroundSaves) {
    // Every wait is an hour, so the one write counted below can only come from finish().
    StateKeeper keeper(emulator, path, {.idle = 1h, .minInterval = 1h, .maxDelay = 1h}, &ops);
    keeper.start();
    type({KEY_7});
    // Waits for the digit to show in the snapshot, since finishing earlier could save a record
    // without it.
    ASSERT_TRUE(within(10s, [&] { return emulator.snapshot().edit_digit_count == 1; }));
    EXPECT_EQ(ops.count(), 0u);
    ASSERT_TRUE(keeper.finish());
    EXPECT_EQ(ops.count(), 1u);
    EXPECT_EQ(read_record(path).edit_mantissa, 0x7u);
    type({KEY_8});
    keeper.noteChange();
    EXPECT_TRUE(keeper.finish());  // the first one's result; nothing more written
    EXPECT_EQ(ops.count(), 1u);
}

TEST_F(StateKeeperTest, AFailedBackgroundSaveReachesTheListener) {
    std::mutex mutex;  // these outlive the keeper's thread
    std::vector<std::error_code> heard;
    StateKeeper keeper(emulator, path, {.idle = 10ms, .minInterval = 10ms}, &ops);
    keeper.setListener([&](const StateWriteResult& r) {
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back(r.error);
    });
    keeper.start();
    // Set before the key is typed, so the first result heard is the refusal.
    ops.refuse = true;
    type({KEY_4});
    ASSERT_TRUE(within(10s, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !heard.empty();
    }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(heard[0], std::errc::no_space_on_device);
    }
    EXPECT_FALSE(fs::exists(path));
    // Space again: the next change is saved.
    ops.refuse = false;
    type({KEY_4});
    EXPECT_TRUE(within(10s, [&] { return fs::exists(path); }));
}

TEST_F(StateKeeperTest, WithoutAFileNothingIsEverWritten) {
    // Both times are zero, so a save would be due at once and the 100 ms pause would reveal it.
    // With an empty path finish() still reports success.
    StateKeeper keeper(emulator, {}, {.idle = 0ms, .minInterval = 0ms}, &ops);
    keeper.start();
    type({KEY_1});
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(keeper.finish());
    EXPECT_EQ(ops.count(), 0u);
}
