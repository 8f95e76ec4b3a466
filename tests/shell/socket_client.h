/*
 * Wraps one Unix-domain stream connection in an object that owns its descriptor, with -1 standing
 * for not connected. Connecting drops any earlier connection first, and sending or reading while
 * unconnected returns at once with false or no bytes. Reads wait in poll against a single
 * deadline, and they also record whether the peer has closed, which is how the wait for a close
 * gets its answer.
 */
#pragma once
// A test client of the emulator's socket: connect, send command bytes, read
// exactly n bytes with a time limit.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

class SocketClient {
public:
    SocketClient() = default;
    explicit SocketClient(const std::filesystem::path& path) { connect(path); }
    ~SocketClient() { close(); }
    // A copy would close the same descriptor a second time.
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    bool connect(const std::filesystem::path& path) {
        close();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed address and the limit of one less than the array keep the path terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) close();
        return fd_ >= 0;
    }
    void close() {
        // Resetting to -1 makes a repeated close harmless; the old number may already belong to
        // another open file.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool open() const { return fd_ >= 0; }

    bool send(const std::vector<std::uint8_t>& bytes) {
        // MSG_NOSIGNAL turns a write to a closed peer into a false result instead of a SIGPIPE
        // that would end the test process. A partial send counts as failure too.
        return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Up to n bytes, fewer when the time runs out or the server closes.
    std::vector<std::uint8_t> read(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::vector<std::uint8_t> got;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (got.size() < n && fd_ >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Less than a millisecond left rounds to 0 and ends the read; a negative timeout would
            // make poll wait forever.
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            std::uint8_t buffer[256];
            // Never takes more than was asked for, so later bytes stay for the next read: for n =
            // 300, at most 256 and then the remaining 44.
            const ssize_t r = ::recv(fd_, buffer, std::min(sizeof buffer, n - got.size()), 0);
            if (r <= 0) {
                closedByPeer_ = r == 0;
                break;
            }
            got.insert(got.end(), buffer, buffer + r);
        }
        return got;
    }
    // Whether the server closed the connection within limit.
    bool closedWithin(std::chrono::milliseconds limit) {
        // A byte that arrives first ends the wait and is discarded, so read expected replies
        // before calling this.
        read(1, limit);
        return closedByPeer_;
    }

private:
    int fd_ = -1;
    bool closedByPeer_ = false;
};
