// A state file reached through links: followed only when nobody but the user
// could have laid them, and only to a memory of the user's own; whatever a
// link points at is otherwise never read, moved aside or replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/state_file.h"
#include "shell/state_file_links.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;

CalcState record(int x) {
    CalcState s{};
    state_start(s);
    s.mem[3] = packed_small_int(x);
    return s;
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string bytes_of(const CalcState& s) { return std::string(reinterpret_cast<const char*>(&s), sizeof s); }

// Runs body in a child process as user nobody; its exit status.
int as_nobody(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(250);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 251;
}

class StateFileLinks : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               (std::string("zentra-links-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::permissions(root, fs::perms(0755));
        fs::permissions(root / "home", fs::perms(0700));
        notes = root / "home" / "notes.txt";
        write_all(notes, "the user's notes\n");
        memory = root / "home" / "memory.bin";
        write_all(memory, bytes_of(record(42)));
    }
    void TearDown() override { fs::remove_all(root); }

    // A folder for links with the given mode (the sticky bit included).
    fs::path folder(const char* name, unsigned mode) {
        const fs::path f = root / name;
        fs::create_directory(f);
        EXPECT_EQ(::chmod(f.c_str(), mode), 0);
        return f;
    }
    // Every name in a folder, for "nothing was moved or added".
    static std::vector<std::string> names(const fs::path& f) {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(f)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

    fs::path root, notes, memory;
};

}  // namespace

// Links nobody else could have laid are followed to the user's own memory:
// it is read, and saves replace it (the link stays).
TEST_F(StateFileLinks, TheUsersOwnLinkToTheUsersOwnMemoryIsFollowed) {
    const fs::path link = folder("mine", 0755) / "ZentraState.bin";
    fs::create_symlink(memory, link);
    CalcState s = record(0);
    const StateFileReport report = openStateFile(link, s);
    EXPECT_EQ(report.status, StateFileStatus::Loaded);
    EXPECT_EQ(report.linkedTo, memory);
    EXPECT_TRUE(report.mayWrite());
    EXPECT_EQ(stateFileNotice(report, link), "");
    const CalcState expected = record(42);
    EXPECT_EQ(std::memcmp(&s.mem[3], &expected.mem[3], sizeof s.mem[3]), 0);
    ASSERT_TRUE(writeStateFile(link, record(43)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_all(memory), bytes_of(record(43)));
}

// The user's own link to something that is no memory: left exactly as it is,
// never moved aside or replaced, however often the calculator runs; the user
// is told why the memory will not be saved.
TEST_F(StateFileLinks, ALinkToSomethingElseThanAMemoryLeavesItAlone) {
    const fs::path mine = folder("mine", 0755);
    const fs::path link = mine / "ZentraState.bin";
    const struct {
        const char* what;
        std::string bytes;
        StateFileStatus status;
    } cases[] = {
        {"notes", "the user's notes\n", StateFileStatus::WrongSize},
        {"2048 bytes of something else", std::string(2048, 'x'), StateFileStatus::Foreign},
    };
    for (const auto& c : cases) {
        write_all(notes, c.bytes);
        fs::remove(link);
        fs::create_symlink(notes, link);
        for (int run = 0; run < 5; ++run) {
            CalcState s = record(1);
            const StateFileReport report = openStateFile(link, s);
            EXPECT_EQ(report.status, c.status) << c.what;
            EXPECT_TRUE(report.keptAs.empty()) << c.what;
            EXPECT_FALSE(report.mayWrite()) << c.what;
            const std::string notice = stateFileNotice(report, link);
            EXPECT_NE(notice.find("a link to " + notes.string()), std::string::npos) << notice;
            EXPECT_NE(notice.find("will not be saved"), std::string::npos) << notice;
            // A save asked for all the same is refused.
            EXPECT_EQ(writeStateFile(link, s).error, StateWriteError::NotOwnMemory) << c.what;
        }
        EXPECT_EQ(read_all(notes), c.bytes) << c.what;
        EXPECT_EQ(names(root / "home"), (std::vector<std::string>{"memory.bin", "notes.txt"})) << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
    }
}

// A link in a folder others may write in (a shared sticky folder, a group's
// folder), or in a folder of another user, is not followed at all: nothing is
// read through it and nothing written. The file it points at stays as it is.
TEST_F(StateFileLinks, ALinkOthersCouldHaveLaidIsNotFollowed) {
    const bool root_user = ::geteuid() == 0;
    struct Case {
        const char* what;
        unsigned mode;
        bool other_owner;  // the folder belongs to another user (needs root to make)
        StateWriteError why;
    };
    std::vector<Case> cases = {
        {"sticky folder everybody writes in", 01777, false, StateWriteError::LinkInSharedFolder},
        {"folder everybody writes in", 0777, false, StateWriteError::LinkInSharedFolder},
        {"folder the group writes in", 0775, false, StateWriteError::LinkInSharedFolder},
    };
    if (root_user) cases.push_back({"folder of another user", 0755, true, StateWriteError::LinkOfAnotherUser});
    int n = 0;
    for (const Case& c : cases) {
        const fs::path shared = folder(("shared" + std::to_string(n++)).c_str(), c.mode);
        if (c.other_owner) {
            ASSERT_EQ(::chown(shared.c_str(), NOBODY, NOBODY), 0);
        }
        for (const fs::path& target : {notes, memory}) {
            const fs::path link = shared / "calc.bin";
            fs::remove(link);
            fs::create_symlink(target, link);
            const std::string before = read_all(target);
            CalcState s = record(1);
            const CalcState untouched = s;
            const StateFileReport report = openStateFile(link, s);
            EXPECT_EQ(report.status, StateFileStatus::RefusedLink) << c.what;
            EXPECT_EQ(report.refusal, c.why) << c.what;
            EXPECT_FALSE(report.mayWrite()) << c.what;
            EXPECT_EQ(std::memcmp(&s, &untouched, sizeof s), 0) << c.what;
            EXPECT_NE(stateFileNotice(report, link).find(report.refusal.message()), std::string::npos);
            EXPECT_EQ(writeStateFile(link, record(7)).error, c.why) << c.what;
            EXPECT_EQ(read_all(target), before) << c.what;
        }
        EXPECT_EQ(names(shared), std::vector<std::string>{"calc.bin"}) << c.what;
        EXPECT_EQ(names(root / "home"), (std::vector<std::string>{"memory.bin", "notes.txt"})) << c.what;
    }
}

// The attack itself: in a sticky shared folder, another user links the name
// the victim uses to the victim's own file. However often the victim runs the
// calculator there, the file stays whole and in its place.
TEST_F(StateFileLinks, AnotherUsersLinkInASharedFolderCannotReachTheVictimsFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const fs::path shared = folder("shared", 01777);
    const fs::path link = shared / "calc.bin";
    for (const fs::path& target : {notes, memory}) {
        fs::remove(link);
        ASSERT_EQ(as_nobody([&] { return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        struct stat info {};
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        ASSERT_EQ(info.st_uid, NOBODY);
        const std::string before = read_all(target);
        for (int run = 0; run < 5; ++run) {
            CalcState s = record(1);
            const StateFileReport report = openStateFile(link, s);
            EXPECT_EQ(report.status, StateFileStatus::RefusedLink);
            EXPECT_FALSE(report.mayWrite());
            EXPECT_FALSE(writeStateFile(link, s));
        }
        EXPECT_EQ(read_all(target), before);
        EXPECT_EQ(names(root / "home"), (std::vector<std::string>{"memory.bin", "notes.txt"}));
    }
}

// Through the user's own link, a memory of another user is read but never
// replaced; nor is a link of another user followed even in the user's folder.
TEST_F(StateFileLinks, AnotherUsersMemoryOrLinkIsNeverReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to a second user";
    const fs::path mine = folder("mine", 0755);
    const fs::path link = mine / "ZentraState.bin";
    fs::create_symlink(memory, link);
    ASSERT_EQ(::chown(memory.c_str(), NOBODY, NOBODY), 0);
    CalcState s = record(1);
    const StateFileReport report = openStateFile(link, s);
    EXPECT_EQ(report.status, StateFileStatus::Loaded);
    EXPECT_FALSE(report.ownFile);
    EXPECT_FALSE(report.mayWrite());
    EXPECT_NE(stateFileNotice(report, link).find("another user"), std::string::npos);
    EXPECT_EQ(writeStateFile(link, record(9)).error, StateWriteError::NotOwnMemory);
    EXPECT_EQ(read_all(memory), bytes_of(record(42)));

    ASSERT_EQ(::chown(memory.c_str(), 0, 0), 0);
    ASSERT_EQ(::lchown(link.c_str(), NOBODY, NOBODY), 0);
    EXPECT_EQ(routeStateFile(link).error, StateWriteError::LinkOfAnotherUser);
    EXPECT_EQ(writeStateFile(link, record(9)).error, StateWriteError::LinkOfAnotherUser);
    EXPECT_EQ(read_all(memory), bytes_of(record(42)));
}
