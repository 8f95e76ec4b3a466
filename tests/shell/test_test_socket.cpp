// The test interface end to end inside one process: a client on the socket
// drives the running calculator, one client at a time, names that are live,
// stale or taken, and the test library's rings when no client is connected.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/key_codes.h"
#include "shell/emulator.h"
#include "shell/test_interface.h"
#include "socket_client.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

fs::path scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zentra-sock-XXXXXX";
    return fs::path(::mkdtemp(pattern.data()));
}

// A socket file left behind, as after a crash: bound, then closed.
void leaveStaleSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class TestSocket : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratchFolder();
        emulator_ = std::make_unique<Emulator>(window_, &interface_.pipe());
        emulator_->startUp({});
        ASSERT_TRUE(interface_.startServing(*emulator_, folder_)) << interface_.error();
    }
    void TearDown() override {
        interface_.stopServing();
        emulator_.reset();
        fs::remove_all(folder_);
    }
    static Bytes reply129(const std::string& number) {
        Bytes b;
        b.push_back(129);
        b.push_back(static_cast<std::uint8_t>(number.size()));
        for (char c : number) b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(255);
        return b;
    }

    fs::path folder_;
    NoWindowServices window_;
    TestInterface interface_;
    std::unique_ptr<Emulator> emulator_;
};

TEST_F(TestSocket, ClientKeysCommandsAndTheEchoOfAPressedKey) {
    EXPECT_EQ(interface_.socketPath(), folder_ / "Zentra");
    struct stat info {};
    ASSERT_EQ(::stat(interface_.socketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    SocketClient client(interface_.socketPath());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(client.send({KEY_1, KEY_2, 129}));
    EXPECT_EQ(client.read(6), reply129("12_"));
    // A key pressed on the window reaches the client as one byte.
    emulator_->pressKey(KEY_PLUS);
    EXPECT_EQ(client.read(1), Bytes{KEY_PLUS});
    // Queued keys wait while the client talks; after a pause it is taken.
    std::this_thread::sleep_for(CalcThread::TEST_IDLE_WINDOW * 2);
    ASSERT_TRUE(client.send({KEY_3, KEY_EQUALS, 130, 255}));
    EXPECT_EQ(client.read(1), Bytes{130});
    ASSERT_TRUE(client.send({129}));
    EXPECT_EQ(client.read(8), reply129("15.00"));
    EXPECT_TRUE(client.read(1, 100ms).empty());  // nothing more
}

TEST_F(TestSocket, OneClientAtATimeAndReconnect) {
    SocketClient first(interface_.socketPath());
    ASSERT_TRUE(first.send({255}));
    ASSERT_EQ(first.read(1), Bytes{130});

    SocketClient second(interface_.socketPath());
    EXPECT_TRUE(second.closedWithin(3s)) << "a second client must be refused";
    ASSERT_TRUE(first.send({255}));
    EXPECT_EQ(first.read(1), Bytes{130}) << "the first client works on";

    // Bytes a departing client leaves unanswered never reach the next one.
    ASSERT_TRUE(first.send({133, 133, 133}));
    first.close();
    SocketClient again(interface_.socketPath());
    ASSERT_TRUE(again.send({255}));
    const Bytes got = again.read(1);
    EXPECT_EQ(got, Bytes{130});
}

TEST_F(TestSocket, LiveNamesAreSkippedStaleOnesReplaced) {
    PipeInput input;
    // The emulator's own name is live: the next one.
    UnixSocketTransport second(input, [] {});
    ASSERT_TRUE(second.start(folder_)) << second.error();
    EXPECT_EQ(second.path(), folder_ / "Zentra_1");
    SocketClient toFirst(folder_ / "Zentra");
    ASSERT_TRUE(toFirst.send({255}));
    EXPECT_EQ(toFirst.read(1), Bytes{130}) << "the first emulator keeps its name";

    // A stale file is replaced; a live listener that is not an emulator is
    // never taken over.
    leaveStaleSocket(folder_ / "Stale");
    UnixSocketTransport stale(input, [] {});
    ASSERT_TRUE(stale.start(folder_, "Stale")) << stale.error();
    EXPECT_EQ(stale.path(), folder_ / "Stale");
    SocketClient toStale(stale.path());
    EXPECT_TRUE(toStale.open());

    const int foreign = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (folder_ / "Foreign").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(foreign, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(foreign, 1), 0);
    UnixSocketTransport beside(input, [] {});
    ASSERT_TRUE(beside.start(folder_, "Foreign"));
    EXPECT_EQ(beside.path(), folder_ / "Foreign_1");
    beside.stop();
    EXPECT_TRUE(fs::exists(folder_ / "Foreign")) << "stopping removes only its own file";
    EXPECT_FALSE(fs::exists(folder_ / "Foreign_1"));
    ::close(foreign);
}

TEST_F(TestSocket, ThePreferredNumberWhenFreeElseTheFirstFreeName) {
    // A window on state file _3 serves Zentra_3; a later one that prefers
    // the same number gets the first free name instead.
    PipeInput input;
    UnixSocketTransport third(input, [] {});
    ASSERT_TRUE(third.start(folder_, "Zentra", 3)) << third.error();
    EXPECT_EQ(third.path(), folder_ / "Zentra_3");
    UnixSocketTransport again(input, [] {});
    ASSERT_TRUE(again.start(folder_, "Zentra", 3)) << again.error();
    EXPECT_EQ(again.path(), folder_ / "Zentra_1") << "Zentra is the fixture's emulator";
}

TEST_F(TestSocket, TestLibraryBindsAndCarriesBytesBothWaysWithoutAClient) {
    EXPECT_FALSE(interface_.library().bind("libzentra-no-such-library.so", interface_.pipe()));
    EXPECT_FALSE(interface_.library().bind("libm.so.6", interface_.pipe())) << "no exports: unloaded";
    ASSERT_TRUE(interface_.bindLibrary(*emulator_, ZENTRA_TEST_LIBRARY));

    void* library = ::dlopen(ZENTRA_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto* name = static_cast<const char**>(::dlsym(library, "EmulatorNameString"));
    auto* read = static_cast<int (**)(unsigned char*, int, int)>(::dlsym(library, "LocalEmuRead"));
    auto* reply = static_cast<unsigned char*>(::dlsym(library, "testdll_last_reply"));
    auto* replySize = static_cast<int*>(::dlsym(library, "testdll_last_reply_size"));
    ASSERT_TRUE(name && read && reply && replySize);
    EXPECT_STREQ(*name, "This Emulator");

    // show() writes 133 into the host-to-calculator ring and reads the
    // identification from the calculator-to-host ring.
    interface_.library().show();
    ASSERT_EQ(*replySize, 19);
    EXPECT_EQ(Bytes(reply, reply + 11), (Bytes{133, 16, 0, 0x01, 0x00, 0x00, 0x20, 0x01, 0x02, 0x21, 0x71}));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply) + 11, 8), "PC Pelam");

    // The key echo goes to the library's ring while no client is connected.
    emulator_->pressKey(KEY_7);
    unsigned char echo = 0;
    EXPECT_EQ((*read)(&echo, 1, 2000), 1);
    EXPECT_EQ(echo, KEY_7);
    EXPECT_EQ((*read)(&echo, 1, 10), 0) << "nothing more waits";
    ::dlclose(library);
}

}  // namespace
