#pragma once
// Everything of the test interface one emulator has: the calculator side
// (TestPipe, handed to the Emulator as its TestLink), the socket a client
// connects to and the optional test library. Created before the Emulator;
// serving stops before the Emulator goes.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/test_library.h"
#include "shell/test_pipe.h"
#include "shell/unix_socket_transport.h"

class Emulator;

class TestInterface {
public:
    TestInterface();
    ~TestInterface();  // stopServing()
    TestInterface(const TestInterface&) = delete;
    TestInterface& operator=(const TestInterface&) = delete;

    TestPipe& pipe() { return pipe_; }
    TestLibrary& library() { return library_; }

    // Start-up, first: binds the test library; false when there is none.
    bool bindLibrary(Emulator& emulator, const std::string& name = TEST_LIBRARY_NAME);
    // Start-up, last: serves clients on the name numbered preferred (the
    // number of the emulator's state file) when it is free, else on the
    // first free name in folder; false (with the reason in error()) when no
    // name could be had, and the calculator then runs without a client
    // socket.
    bool startServing(Emulator& emulator, const std::filesystem::path& folder = UnixSocketTransport::defaultFolder(),
                      int preferred = 0);
    // Closes the socket and forgets the emulator; wakes nothing afterwards.
    void stopServing();

    // The socket's path while serving, else empty.
    std::filesystem::path socketPath() const;
    std::string error() const;

private:
    static void wake(void* self);

    TestPipe pipe_;
    TestLibrary library_;
    std::atomic<Emulator*> emulator_{nullptr};
    std::unique_ptr<UnixSocketTransport> transport_;
    std::string error_;
};
