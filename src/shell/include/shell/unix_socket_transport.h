#pragma once
// The test interface's transport on POSIX systems: a Unix-domain stream
// socket in the user's runtime folder ($XDG_RUNTIME_DIR/Zentra; Zentra_1,
// Zentra_2, ... while live emulators hold the earlier names). The socket file
// is the user's alone (mode 0600 in a 0700 folder) and every client's
// credentials are checked again on accept. One client at a time: a newcomer
// while one is connected is closed at once; after a client leaves, the next
// one is served.
//
// A lock file beside each name ("Zentra.lock") is held for the life of the
// process, so two emulators starting together never take the same name. A
// socket file nobody answers on (left by a crash) is replaced; a name that
// answers is never taken over.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "shell/test_transport.h"

class UnixSocketTransport : public TestTransport {
public:
    // How many names are tried (base, base_1 .. base_99) before giving up.
    static constexpr int NAME_ATTEMPTS = 100;

    // Received bytes go to input; wake is called (on the transport's thread)
    // after they were stored, and when a client leaves.
    UnixSocketTransport(PipeInput& input, std::function<void()> wake);
    ~UnixSocketTransport() override;  // stop()
    UnixSocketTransport(const UnixSocketTransport&) = delete;
    UnixSocketTransport& operator=(const UnixSocketTransport&) = delete;

    // Takes the name numbered preferred (0: base itself, n: base_n) when it
    // is free, else the first free name in folder, and starts serving; false
    // when no name could be had (the reason in error()).
    bool start(const std::filesystem::path& folder, const std::string& base = "Zentra", int preferred = 0);
    // Stops serving, closes the client and removes the socket file.
    void stop();

    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

    bool connected() const override { return connected_.load(std::memory_order_acquire); }
    bool send(const std::uint8_t* bytes, std::size_t n) override;
    void receive() override;

    // $XDG_RUNTIME_DIR when set (and absolute), else a private folder
    // /tmp/zentra-<uid> made with mode 0700 and checked to be the user's
    // own; empty when neither can be had.
    static std::filesystem::path defaultFolder();

private:
    enum class Claim { Taken, Busy, Failed };
    Claim claim(const std::filesystem::path& socketPath);
    void run();
    void acceptClient();
    bool clientLeaving() const;
    void serve(int fd);
    void readClient();
    // Under clientMutex_: one non-blocking read into the ring (stored: how
    // many bytes); false when the client is gone.
    bool readLocked(std::size_t& stored);
    void dropClient();

    PipeInput& input_;
    std::function<void()> wake_;
    std::filesystem::path path_;
    std::string error_;
    int listen_ = -1;
    int lock_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::uint64_t socketInode_ = 0;
    std::mutex clientMutex_;  // the client descriptor: readers, writers and closing
    int client_ = -1;  // written under clientMutex_ by the serving thread only
    int pending_ = -1;  // a newcomer waiting for the leaving client to be gone
    std::atomic<bool> connected_{false};
    std::thread thread_;
};
