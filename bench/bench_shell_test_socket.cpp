// The test socket's speed: one round trip of a key plus command 128 (the
// whole display read back) from a client in this process, beside the floor
// of a bare Unix-socket echo of two bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "core/key_codes.h"
#include "shell/emulator.h"
#include "shell/test_interface.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X in place, so pattern has to be a writable string. The folder is
    // newly made for each call, and the benchmark that asked for it removes it.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zentra-bench-XXXXXX";
    return ::mkdtemp(pattern.data());
}

sockaddr_un addressOf(const fs::path& path) {
    // Zeroed first, so that copying at most one byte less than sun_path holds leaves the path
    // terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connectTo(const fs::path& path) {
    const sockaddr_un address = addressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
    return fd;
}

void readExactly(int fd, std::uint8_t* buffer, std::size_t n) {
    while (n > 0) {
        // A stream socket may deliver fewer bytes than asked for, hence the loop. Zero means that
        // the peer has closed and aborts like an error. A call with n = 0 returns at once, which
        // an empty display field needs.
        const ssize_t r = ::recv(fd, buffer, n, 0);
        if (r <= 0) std::abort();
        buffer += r;
        n -= static_cast<std::size_t>(r);
    }
}

void sendAll(int fd, const std::uint8_t* bytes, std::size_t n) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE. A partial send
    // is not resumed but aborts.
    if (::send(fd, bytes, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n)) std::abort();
}

// The floor: a server thread that sends back what it reads.
void BM_UnixSocketEcho(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    const fs::path path = folder / "echo";
    const sockaddr_un address = addressOf(path);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The socket listens before the thread starts, so connectTo can succeed even when accept has
    // not been reached yet.
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 1) != 0)
        std::abort();
    std::thread echo([server] {
        const int client = ::accept(server, nullptr, nullptr);
        std::uint8_t buffer[64];
        for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
            sendAll(client, buffer, static_cast<std::size_t>(n));
        ::close(client);
    });
    const int fd = connectTo(path);
    const std::uint8_t request[2] = {KEY_CHS, 128};
    std::uint8_t reply[2];
    for (auto _ : state) {
        sendAll(fd, request, sizeof request);
        readExactly(fd, reply, sizeof reply);
        benchmark::DoNotOptimize(reply[1]);
    }
    ::close(fd);
    // Closing fd makes the thread's recv return 0 and ends its loop; a join before that would wait
    // forever.
    echo.join();
    ::close(server);
    fs::remove_all(folder);
}

// A key and command 128 to the running calculator, the reply read whole.
void BM_KeyAndDisplayRoundTrip(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    NoWindowServices window;
    TestInterface interface;
    // The emulator is given the interface's pipe, so interface is declared first and is destroyed
    // after it.
    Emulator emulator(window, &interface.pipe());
    emulator.startUp({});
    if (!interface.startServing(emulator, folder)) std::abort();
    const int fd = connectTo(interface.socketPath());
    const std::uint8_t request[2] = {KEY_CHS, 128};
    std::uint8_t reply[128];
    std::size_t bytes = 0;
    for (auto _ : state) {
        sendAll(fd, request, sizeof request);
        std::size_t at = 0;
        readExactly(fd, reply, 1);  // 128
        at = 1;
        // Each field is a length byte followed by that many bytes: a length of 5 read at position
        // 1 moves at to 7. The whole reply is therefore 5 bytes longer than the three lengths
        // together.
        for (int field = 0; field < 3; ++field) {  // top line, number line, indicators
            readExactly(fd, reply + at, 1);
            readExactly(fd, reply + at + 1, reply[at]);
            at += 1 + reply[at];
        }
        readExactly(fd, reply + at, 1);  // 255
        bytes = at + 1;
        benchmark::DoNotOptimize(reply[at]);
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
    ::close(fd);
    interface.stopServing();
    fs::remove_all(folder);
}

}  // namespace

// Wall time is reported because a round trip includes waiting for another thread, which this
// thread's processor time would leave out.
BENCHMARK(BM_UnixSocketEcho)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly(true);
BENCHMARK(BM_KeyAndDisplayRoundTrip)->UseRealTime()->Repetitions(7)->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
