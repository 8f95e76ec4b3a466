// The state file on disk: rejected files kept aside, unreadable and special
// files left alone, links followed, modes kept, the system's reasons given,
// temporary files of killed saves cleared, and kills during saves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "shell/state_file.h"

namespace fs = std::filesystem;

namespace {

CalcState record(int x) {
    CalcState s{};
    state_start(s);
    s.reg_x = packed_small_int(x);
    s.mem[3] = packed_small_int(-7);
    return s;
}

std::vector<std::uint8_t> bytes_of(const CalcState& s) {
    std::vector<std::uint8_t> b(sizeof s);
    std::memcpy(b.data(), &s, sizeof s);
    return b;
}

std::vector<std::uint8_t> read_raw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_raw(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs check as user "nobody" in a child process when this runs as root
// (root reads and writes everything), else here. Returns check's value.
int as_unprivileged(const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(250);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 251;
}

class StateFileDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("zentra-disk-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "Zentra");
        // Reachable for the unprivileged child.
        fs::permissions(folder, fs::perms(0755));
        fs::permissions(folder / "Zentra", fs::perms(0755));
        path = folder / "Zentra" / "ZentraState.bin";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder / "Zentra", fs::perms(0755), ec);
        fs::remove_all(folder);
    }
    // Files in the state file's folder other than the state file itself.
    std::vector<std::string> others() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path.parent_path()))
            if (e.path() != path) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int temporaries() const {
        int n = 0;
        for (const std::string& name : others()) n += name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
        return n;
    }
    fs::path folder, path;
};

}  // namespace

// Every kind of file that is no calculator memory is moved aside under a
// dated name, the calculator starts fresh, and the next save spares it.
TEST_F(StateFileDisk, ARejectedFileIsKeptAsideAndTheNextSaveSparesIt) {
    std::mt19937 rng(99);
    std::vector<std::uint8_t> random(2048);
    for (auto& b : random) b = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> foreign = bytes_of(record(5));
    foreign[0] ^= 0x40;
    const std::vector<std::uint8_t> good = bytes_of(record(5));
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        StateFileStatus status;
    } cases[] = {
        {"0 bytes", {}, StateFileStatus::WrongSize},
        {"1 byte", {0x42}, StateFileStatus::WrongSize},
        {"2047 bytes", std::vector<std::uint8_t>(good.begin(), good.end() - 1), StateFileStatus::WrongSize},
        {"2049 bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         StateFileStatus::WrongSize},
        {"10 MB", std::vector<std::uint8_t>(10u << 20, 0x5A), StateFileStatus::WrongSize},
        {"wrong marker", foreign, StateFileStatus::Foreign},
        {"random bytes", random, StateFileStatus::Foreign},
    };
    std::time_t now = 1700000000;
    for (const auto& c : cases) {
        fs::remove_all(path.parent_path());
        write_raw(path, c.bytes);
        CalcState s = record(1);
        const CalcState before = s;
        const StateFileReport report = openStateFile(path, s, now += 3600);
        EXPECT_EQ(report.status, c.status) << c.what;
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << c.what;
        EXPECT_FALSE(fs::exists(path)) << c.what;
        ASSERT_EQ(others().size(), 1u) << c.what;
        EXPECT_EQ(report.keptAs, path.parent_path() / others()[0]) << c.what;
        EXPECT_EQ(others()[0].rfind("ZentraState.bin.damaged-", 0), 0u) << c.what;
        EXPECT_EQ(read_raw(report.keptAs), c.bytes) << c.what;
        EXPECT_TRUE(report.mayWrite()) << c.what;
        const std::string notice = stateFileNotice(report, path);
        EXPECT_NE(notice.find(report.keptAs.string()), std::string::npos) << notice;

        ASSERT_TRUE(writeStateFile(path, s)) << c.what;
        EXPECT_EQ(read_raw(report.keptAs), c.bytes) << c.what;
        EXPECT_EQ(read_raw(path), bytes_of(s)) << c.what;
    }
}

TEST_F(StateFileDisk, OnlyTheNewestRejectedFilesAreKept) {
    std::vector<fs::path> kept;
    const std::time_t times[] = {1700000000, 1700000060, 1700000060, 1700003600, 1700090000};
    for (std::time_t t : times) {
        write_raw(path, {1, 2, 3});
        std::error_code ec;
        kept.push_back(setAsideStateFile(path, t, ec));
        ASSERT_FALSE(ec) << ec.message();
    }
    EXPECT_NE(kept[1], kept[2]) << "two in one second get distinct names";
    EXPECT_EQ(others().size(), static_cast<std::size_t>(KEPT_REJECTED_FILES));
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(fs::exists(kept[i]), i >= 2) << kept[i];
}

// Files that cannot be read, and files that are no regular file, are left
// exactly as they are: never moved, never replaced, and a FIFO never blocks.
TEST_F(StateFileDisk, AFileThatCannotBeReadIsLeftAlone) {
    const std::vector<std::uint8_t> good = bytes_of(record(8));
    // Permission: read by a user who may not.
    write_raw(path, good);
    fs::permissions(path, fs::perms::none);
    const int unreadable = as_unprivileged([&] {
        CalcState s = record(1);
        const StateFileReport r = openStateFile(path, s);
        const bool says = stateFileNotice(r, path).find("Permission denied") != std::string::npos;
        return r.status == StateFileStatus::Unreadable && !r.mayWrite() && r.keptAs.empty() && says ? 0 : 1;
    });
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(read_raw(path), good);
    EXPECT_TRUE(others().empty());
    fs::remove(path);

    // A FIFO with a whole record waiting in it: the old reader would have
    // taken it (the writer end closes a moment later).
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int holder = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::write(holder, good.data(), good.size()), static_cast<ssize_t>(good.size()));
    std::thread closer([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(holder);
    });
    CalcState s = record(1);
    const StateFileReport fifo = openStateFile(path, s);
    closer.join();
    EXPECT_EQ(fifo.status, StateFileStatus::NotRegular);
    EXPECT_FALSE(fifo.mayWrite());
    EXPECT_NE(stateFileNotice(fifo, path).find("FIFO"), std::string::npos) << stateFileNotice(fifo, path);
    EXPECT_EQ(writeStateFile(path, s).error, StateWriteError::NotRegular);
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_TRUE(others().empty());
    fs::remove(path);

    // A folder, and a link that loops.
    fs::create_directories(path);
    EXPECT_EQ(openStateFile(path, s).status, StateFileStatus::NotRegular);
    EXPECT_TRUE(fs::is_directory(path));
    fs::remove(path);
    fs::create_symlink(path.filename(), path);
    const StateFileReport loop = openStateFile(path, s);
    EXPECT_EQ(loop.status, StateFileStatus::Unreadable);
    EXPECT_EQ(loop.error, ELOOP);
    EXPECT_FALSE(loop.mayWrite());
    EXPECT_TRUE(fs::is_symlink(path));
}

// A save through a link replaces the link's target and keeps the link; a
// replaced file keeps its permissions.
TEST_F(StateFileDisk, ALinkIsFollowedAndTheModeKept) {
    const fs::path real = folder / "elsewhere" / "real.bin";
    write_raw(real, bytes_of(record(1)));
    fs::permissions(real, fs::perms(0600));
    fs::create_symlink("../elsewhere/real.bin", path);

    const StateWriteResult result = writeStateFile(path, record(2));
    ASSERT_TRUE(result) << result.error.message();
    EXPECT_EQ(result.file, path.parent_path() / "../elsewhere/real.bin");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(read_raw(real), bytes_of(record(2)));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0600));
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator{}), 1);

    fs::permissions(real, fs::perms(0640));
    ASSERT_TRUE(writeStateFile(path, record(3)));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));

    // A link to a file not there yet creates it; a new file gets 0644 less
    // the umask.
    fs::remove(real);
    ASSERT_TRUE(writeStateFile(path, record(4)));
    EXPECT_TRUE(fs::is_symlink(path));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0644 & ~mask));
    EXPECT_EQ(read_raw(path), bytes_of(record(4)));
}

TEST_F(StateFileDisk, AReadOnlyFolderGivesTheSystemsReason) {
    ASSERT_TRUE(writeStateFile(path, record(1)));
    fs::permissions(path.parent_path(), fs::perms(0555));
    const int outcome = as_unprivileged([&] {
        const StateWriteResult r = writeStateFile(path, record(2));
        return !r && r.error == std::errc::permission_denied &&
                       r.describe(path) == "cannot write " + path.string() + ": Permission denied"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(read_raw(path), bytes_of(record(1)));
    EXPECT_TRUE(others().empty());
}

// Temporary files whose save was killed go at the next save: those of
// processes that are gone, and any old enough; a fresh one of a running
// process and unrelated files stay.
TEST_F(StateFileDisk, TemporariesOfKilledSavesAreRemovedAtTheNextSave) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string name = path.filename().string();
    const auto make = [&](const std::string& file) { write_raw(path.parent_path() / file, {1}); };
    make(name + "." + std::to_string(gone) + ".tmp");
    make(name + "." + std::to_string(::getppid()) + ".tmp");
    fs::last_write_time(path.parent_path() / (name + "." + std::to_string(::getppid()) + ".tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    make(name + ".1.tmp");  // a running process, just now
    make(name + "." + std::to_string(::getpid()) + ".tmp");
    make("Other.bin." + std::to_string(gone) + ".tmp");
    make(name + ".x1.tmp");
    ASSERT_TRUE(writeStateFile(path, record(1)));
    EXPECT_EQ(others(), (std::vector<std::string>{"Other.bin." + std::to_string(gone) + ".tmp", name + ".1.tmp",
                                                  name + ".x1.tmp"}));
}

// Saves killed at random moments: the file is always the old or the new
// record, whole, and the next save leaves no temporary file.
TEST_F(StateFileDisk, KillDuringSavesLeavesTheOldOrTheNewWholeFile) {
    const CalcState a = record(1111);
    const CalcState b = record(2222);
    ASSERT_TRUE(writeStateFile(path, a));
    const std::vector<std::uint8_t> bytes_a = bytes_of(a), bytes_b = bytes_of(b);
    std::mt19937 rng(2048);
    int caught_mid_save = 0;
    for (int round = 0; round < 80; ++round) {
        // The kill's moment counts from the first save: a child that is slow
        // to start (under a sanitizer) would otherwise die before it.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            writeStateFile(path, b);
            (void)!::write(started[1], "s", 1);
            for (unsigned i = 0;; ++i) writeStateFile(path, i % 2 ? a : b);
        }
        ::close(started[1]);
        char ready = 0;
        ASSERT_EQ(::read(started[0], &ready, 1), 1);
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 15000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::vector<std::uint8_t> now = read_raw(path);
        ASSERT_TRUE(now == bytes_a || now == bytes_b) << "round " << round << ": " << now.size() << " bytes";
        caught_mid_save += temporaries();
    }
    EXPECT_GT(caught_mid_save, 0) << "no kill landed inside a save";
    ASSERT_TRUE(writeStateFile(path, a));
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(read_raw(path), bytes_a);
}

TEST(StateFileNames, NumberedFilesForFurtherWindows) {
    const fs::path first = "/data/Zentra/ZentraState.bin";
    EXPECT_EQ(numberedStateFile(first, 0), first);
    EXPECT_EQ(numberedStateFile(first, 1), fs::path("/data/Zentra/ZentraState_1.bin"));
    EXPECT_EQ(numberedStateFile(first, 12), fs::path("/data/Zentra/ZentraState_12.bin"));
}

// Many set aside within one second: the counter is zero-padded, so the names
// sort by time, and exactly the newest three stay, the one just kept among
// them even when the clock went back. Files of the user that merely begin
// like ours are never counted or removed.
TEST_F(StateFileDisk, TheRotationKeepsExactlyTheNewestThree) {
    write_raw(path.parent_path() / "ZentraState.bin.damaged-my-notes", {9});
    std::vector<fs::path> kept;
    for (int i = 0; i < 12; ++i) {
        write_raw(path, {1, 2, static_cast<std::uint8_t>(i)});
        std::error_code ec;
        kept.push_back(setAsideStateFile(path, 1700000000, ec));
        ASSERT_FALSE(ec) << ec.message();
    }
    EXPECT_EQ(kept[1].filename().string().substr(kept[1].filename().string().size() - 4), "-002");
    EXPECT_EQ(kept[11].filename().string().substr(kept[11].filename().string().size() - 4), "-012");
    const std::vector<std::string> expected = {"ZentraState.bin.damaged-my-notes", kept[9].filename().string(),
                                               kept[10].filename().string(), kept[11].filename().string()};
    std::vector<std::string> sorted_expected = expected;
    std::sort(sorted_expected.begin(), sorted_expected.end());
    EXPECT_EQ(others(), sorted_expected);
    EXPECT_EQ(read_raw(kept[11]), (std::vector<std::uint8_t>{1, 2, 11}));

    // The clock went back an hour: the newest is still the one just kept.
    write_raw(path, {7});
    std::error_code ec;
    const fs::path earlier = setAsideStateFile(path, 1700000000 - 3600, ec);
    ASSERT_FALSE(ec);
    EXPECT_TRUE(fs::exists(earlier));
    EXPECT_EQ(others().size(), 4u);
    EXPECT_TRUE(fs::exists(kept[11]));
    EXPECT_TRUE(fs::exists(kept[10]));
    EXPECT_FALSE(fs::exists(kept[9]));
}

// A damaged file is repaired, and the file as it was is kept beside it as a
// rejected one would be, so the next save destroys nothing; the user is told
// both. The calculator's own one-below marker is no damage: no copy, no word.
TEST_F(StateFileDisk, ARepairedFileIsKeptAsItWasAndSaid) {
    std::vector<std::uint8_t> damaged = bytes_of(record(5));
    const std::size_t mem3 = offsetof(CalcState, mem) + 3 * sizeof(PackedReal);
    std::memset(damaged.data() + mem3, 0, sizeof(PackedReal));
    damaged[mem3 + 7] = 0x0A;  // a digit nibble of ten: no number
    write_raw(path, damaged);
    fs::permissions(path, fs::perms(0600));
    CalcState s = record(1);
    const StateFileReport report = openStateFile(path, s, 1700000000);
    EXPECT_EQ(report.status, StateFileStatus::Repaired);
    EXPECT_TRUE(report.damaged());
    EXPECT_EQ(report.numbers_replaced, 1);
    ASSERT_EQ(others().size(), 1u);
    EXPECT_EQ(report.keptAs, path.parent_path() / others()[0]);
    EXPECT_EQ(read_raw(report.keptAs), damaged);
    EXPECT_EQ(fs::status(report.keptAs).permissions(), fs::perms(0600));
    EXPECT_EQ(read_raw(path), damaged);  // the file itself stays until the next save
    EXPECT_TRUE(report.mayWrite());
    const std::string notice = stateFileNotice(report, path);
    EXPECT_NE(notice.find("repaired"), std::string::npos) << notice;
    EXPECT_NE(notice.find("stored numbers set to 0: 1"), std::string::npos) << notice;
    EXPECT_NE(notice.find(report.keptAs.string()), std::string::npos) << notice;
    ASSERT_TRUE(writeStateFile(path, s));
    EXPECT_EQ(read_raw(report.keptAs), damaged);

    // A folder the copy cannot be made in: the damaged file is not saved over.
    write_raw(path, damaged);
    fs::permissions(path, fs::perms(0644));  // readable for the unprivileged child
    fs::remove(report.keptAs);
    fs::permissions(path.parent_path(), fs::perms(0555));
    const int refused = as_unprivileged([&] {
        CalcState t = record(1);
        const StateFileReport r = openStateFile(path, t, 1700000100);
        const bool says = stateFileNotice(r, path).find("could not be kept aside") != std::string::npos;
        return r.damaged() && r.keptAs.empty() && !r.mayWrite() && says ? 0 : 1;
    });
    EXPECT_EQ(refused, 0);
    fs::permissions(path.parent_path(), fs::perms(0755));
    EXPECT_EQ(read_raw(path), damaged);

    // The one-below marker alone.
    CalcState below = record(5);
    below.validity_marker = STATE_VALID_MARKER - 1;
    write_raw(path, bytes_of(below));
    for (const std::string& name : others()) fs::remove(path.parent_path() / name);
    const StateFileReport raised = openStateFile(path, s, 1700000200);
    EXPECT_EQ(raised.status, StateFileStatus::Repaired);
    EXPECT_FALSE(raised.damaged());
    EXPECT_TRUE(others().empty());
    EXPECT_EQ(stateFileNotice(raised, path), "");
}
