// The lock beside a state file as programs without a window take it: never
// two holders at once, however the claims interleave; a holder named when it
// refuses; a lock file nobody holds told from a held one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/state_file_claim.h"

namespace fs = std::filesystem;

namespace {

class StateFileClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("zentra-claim-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        state = folder / "s.bin";
        lock = stateLockFile(state);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder, state, lock;
};

int read_count(const fs::path& p) {
    int n = 0;
    std::ifstream(p) >> n;
    return n;
}

}  // namespace

// Processes that claim, read a counter, add one and write it back, as fast as
// they can: every claim that succeeded counted once. A claim that unlinked a
// lock file others were waiting on let two in at once and lost counts.
TEST_F(StateFileClaimTest, ClaimsNeverOverlap) {
    constexpr int PROCESSES = 4, ROUNDS = 1000;
    const fs::path counter = folder / "counter";
    std::ofstream(counter) << 0;
    std::vector<pid_t> children;
    for (int p = 0; p < PROCESSES; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int won = 0;
            for (int r = 0; r < ROUNDS; ++r) {
                StateFileClaim claim(state);
                if (claim.outcome() != StateFileClaim::Outcome::Claimed) continue;
                const int n = read_count(counter);
                std::ofstream(counter, std::ios::trunc) << n + 1;
                ++won;
            }
            // How many claims succeeded, for the parent to add up.
            std::ofstream(folder / ("won." + std::to_string(::getpid()))) << won;
            ::_exit(0);
        }
        children.push_back(pid);
    }
    int won = 0;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        won += read_count(folder / ("won." + std::to_string(pid)));
    }
    EXPECT_GT(won, 0);
    EXPECT_EQ(read_count(counter), won);
    EXPECT_FALSE(fs::exists(lock)) << "the last holder removes the lock file";
}

// Refused while another program holds the lock, and told which: another
// zentra-cli by its process, a window (QLockFile's text) as a window.
TEST_F(StateFileClaimTest, AHeldLockIsRefusedAndItsHolderNamed) {
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        StateFileClaim claim(state);
        const char c = claim.outcome() == StateFileClaim::Outcome::Claimed ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        char wait_for = 0;
        if (::read(done[0], &wait_for, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        StateFileClaim claim(state);
        EXPECT_EQ(claim.outcome(), StateFileClaim::Outcome::Held);
        ASSERT_TRUE(claim.holder().has_value());
        EXPECT_EQ(claim.holder()->pid, pid);
        EXPECT_EQ(claim.holder()->program, "zentra-cli");
        EXPECT_EQ(describeLockHolder(claim.holder()), "another zentra-cli (process " + std::to_string(pid) + ")");
    }
    EXPECT_FALSE(lockFileAbandoned(lock));
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(StateFileClaim(state).outcome(), StateFileClaim::Outcome::Claimed);

    // A window's lock: its application name, flock()ed.
    std::ofstream(lock) << "4242\nCorvex\nhost\n";
    const int held = ::open(lock.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    StateFileClaim refused(state);
    EXPECT_EQ(refused.outcome(), StateFileClaim::Outcome::Held);
    EXPECT_EQ(describeLockHolder(refused.holder()), "a running calculator window (process 4242)");
    EXPECT_FALSE(lockFileAbandoned(lock));
    ::close(held);
}

// Lock files nobody holds, whatever they hold, are left over: an empty one (a
// power cut right after it was made), garbage, a dead owner's. A claim takes
// them; a missing or special file is no abandoned lock.
TEST_F(StateFileClaimTest, ALockFileNobodyHoldsIsLeftOver) {
    for (const char* text : {"", "garbage", "999999999\nzentra-cli\nhost\n"}) {
        std::ofstream(lock, std::ios::trunc) << text;
        EXPECT_TRUE(lockFileAbandoned(lock)) << text;
        {
            StateFileClaim claim(state);
            EXPECT_EQ(claim.outcome(), StateFileClaim::Outcome::Claimed) << text;
        }
        EXPECT_FALSE(fs::exists(lock)) << text;
    }
    EXPECT_FALSE(lockFileAbandoned(lock));
    fs::create_directory(lock);
    EXPECT_FALSE(lockFileAbandoned(lock));
}
