/*
 * Serves one local client at a time over a Unix domain socket and passes its bytes to the
 * calculator's input ring. start claims a free name, guarded by a lock file, and launches a thread
 * whose poll loop accepts, reads and drops clients, while send and receive may come from other
 * threads. As long as that thread runs, it alone changes client_, under clientMutex_, so it may
 * read client_ without the lock. After a client leaves, the next one waits in pending_ until the
 * reading side has confirmed that the old bytes are gone.
 */
#include "shell/unix_socket_transport.h"

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A client that takes nothing for this long while a reply waits is dropped.
constexpr int SEND_TIMEOUT_SECONDS = 2;

bool fillAddress(const fs::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The final zero needs a place too: where sun_path has 108 bytes, as on Linux, the longest
    // path has 107.
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Whether something accepts connections on path.
bool answers(const fs::path& path) {
    sockaddr_un address;
    if (!fillAddress(path, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool live = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return live;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

UnixSocketTransport::UnixSocketTransport(PipeInput& input, std::function<void()> wake)
    : input_(input), wake_(std::move(wake)) {}

UnixSocketTransport::~UnixSocketTransport() { stop(); }

fs::path UnixSocketTransport::defaultFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && fs::path(runtime).is_absolute())
        return runtime;
    const uid_t uid = ::geteuid();
    // A failed mkdir is not looked at, since the folder may exist from an earlier run; the checks
    // below decide. Mode 0700 passes, while 0750 & 077 leaves 050 and yields the empty path that
    // start refuses.
    const fs::path folder = fs::path("/tmp") / ("zentra-" + std::to_string(uid));
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    // Someone else's folder, a link or an open one is no private place.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
        (info.st_mode & 077) != 0)
        return {};
    return folder;
}

// Tries to take one name. Busy lets start go on to another name, Failed ends the search. The
// members for socket and lock are set at the very end, so an unsuccessful try closes its own
// descriptors and leaves no trace in them.
UnixSocketTransport::Claim UnixSocketTransport::claim(const fs::path& socketPath) {
    sockaddr_un address;
    if (!fillAddress(socketPath, address)) {
        error_ = "socket path too long: " + socketPath.string();
        return Claim::Failed;
    }
    fs::path lockPath = socketPath;
    lockPath += ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        error_ = "cannot open " + lockPath.string() + ": " + std::strerror(errno);
        return Claim::Failed;
    }
    // The kernel frees this lock when its holder ends, even by a crash, so a leftover lock file
    // does not block the name.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return Claim::Busy;  // another emulator holds this name
    }
    struct stat info {};
    if (::lstat(socketPath.c_str(), &info) == 0) {
        if (answers(socketPath)) {  // live, though not one of ours: never taken over
            ::close(lock);
            return Claim::Busy;
        }
        ::unlink(socketPath.c_str());  // stale, left by a crash
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error_ = "cannot bind " + socketPath.string() + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::close(lock);
        return Claim::Failed;
    }
    // Before listen nobody can connect, so nobody slips in before the mode.
    if (::chmod(socketPath.c_str(), 0600) != 0 || ::listen(fd, 4) != 0 || ::lstat(socketPath.c_str(), &info) != 0) {
        error_ = "cannot listen on " + socketPath.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(socketPath.c_str());
        ::close(lock);
        return Claim::Failed;
    }
    // Remembered so that stop can tell this socket file from one that another server has since put
    // at the same path.
    socketInode_ = info.st_ino;
    listen_ = fd;
    lock_ = lock;
    path_ = socketPath;
    return Claim::Taken;
}

bool UnixSocketTransport::start(const fs::path& folder, const std::string& base, int preferred) {
    if (thread_.joinable()) return true;
    if (folder.empty()) {
        error_ = "no private runtime folder";
        return false;
    }
    const auto name = [&base](int n) { return n == 0 ? base : base + "_" + std::to_string(n); };
    if (preferred < 0 || preferred >= NAME_ATTEMPTS) preferred = 0;
    Claim result = claim(folder / name(preferred));
    // With base "Zentra" and preferred 2 the order is Zentra_2, Zentra, Zentra_1, Zentra_3 and so
    // on, until a claim ends other than Busy.
    for (int i = 0; i < NAME_ATTEMPTS && result == Claim::Busy; ++i) {
        if (i != preferred) result = claim(folder / name(i));
    }
    if (result != Claim::Taken) {
        if (result == Claim::Busy) error_ = "every name is in use";
        return false;
    }
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        // No thread runs yet, but the socket, its file and the lock are already held and must be
        // given back.
        stop();
        return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

// The thread is joined first, so nothing polls or accepts on the descriptors closed below. closeFd
// leaves -1 behind, so the call from the destructor after an earlier stop finds nothing left to
// close.
void UnixSocketTransport::stop() {
    if (thread_.joinable()) {
        const char quit = 'q';
        [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &quit, 1);
        thread_.join();
    }
    {
        std::lock_guard<std::mutex> lock(clientMutex_);
        closeFd(client_);
        connected_.store(false, std::memory_order_release);
    }
    closeFd(pending_);
    if (listen_ >= 0) {
        // Only our own file: a newer server may already own the name.
        struct stat info {};
        if (::lstat(path_.c_str(), &info) == 0 && info.st_ino == socketInode_) ::unlink(path_.c_str());
        path_.clear();
        closeFd(listen_);
    }
    closeFd(lock_);  // the lock file stays: removing it would race with a starting emulator
    closeFd(stopPipe_[0]);
    closeFd(stopPipe_[1]);
}

bool UnixSocketTransport::send(const std::uint8_t* bytes, std::size_t n) {
    std::lock_guard<std::mutex> lock(clientMutex_);
    if (client_ < 0) return false;
    while (n > 0) {
        // May take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished client
        // into an error return instead of a SIGPIPE, which would by default end the process. A
        // send timeout also ends up in the branch below.
        const ssize_t sent = ::send(client_, bytes, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            // Gone or stuck: the serving thread notices the shutdown and
            // lets the next client in.
            ::shutdown(client_, SHUT_RDWR);
            return false;
        }
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool UnixSocketTransport::clientLeaving() const {
    // POLLRDHUP reports that the peer has closed its sending side even while its last bytes are
    // still unread; the timeout of 0 makes this a mere look.
    pollfd p{client_, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void UnixSocketTransport::serve(int fd) {
    const timeval timeout{SEND_TIMEOUT_SECONDS, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::lock_guard<std::mutex> lock(clientMutex_);
    client_ = fd;
    // Set after client_, so a thread that sees the connection finds a descriptor to use.
    connected_.store(true, std::memory_order_release);
}

void UnixSocketTransport::acceptClient() {
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool sameUser = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
    // Another user, a second client while one is served, or a third while
    // one already waits for a leaving client: refused.
    const bool busy = client_ >= 0 && !clientLeaving();
    if (!sameUser || busy || pending_ >= 0) {
        ::close(fd);
        return;
    }
    // A newcomer may arrive before the old client is dropped or its bytes are confirmed gone;
    // serving it now would let testRead discard its first bytes with the leftovers.
    if (client_ < 0 && input_.departuresAcknowledged()) serve(fd);
    else pending_ = fd;  // served once the leaving client's bytes are gone
}

void UnixSocketTransport::dropClient() {
    {
        std::lock_guard<std::mutex> lock(clientMutex_);
        closeFd(client_);
        // Counted before connected_ turns false: a reader that sees the connection gone then also
        // sees the new departure and discards the leftovers.
        input_.departures.fetch_add(1, std::memory_order_acq_rel);
        connected_.store(false, std::memory_order_release);
    }
    if (wake_) wake_();  // so the calculator side drops the leftovers at once
}

// The caller holds clientMutex_. False means the client closed or the read failed; no client, a
// full ring or no data yet all count as true with stored at 0.
bool UnixSocketTransport::readLocked(std::size_t& stored) {
    stored = 0;
    if (client_ < 0) return true;
    std::uint8_t buffer[TEST_PIPE_RING_SIZE];
    // Reads no more than the ring can take: with room for 3 and 10 bytes waiting, 7 stay in the
    // socket for a later call.
    const std::size_t room = std::min(input_.ring.room(), sizeof buffer);
    if (room == 0) return true;
    const ssize_t n = ::recv(client_, buffer, room, MSG_DONTWAIT);
    if (n > 0) {
        stored = input_.ring.pushSome(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

// Lets the calculator thread pull input itself. It shuts the socket down instead of closing it,
// because the descriptor belongs to the serving thread.
void UnixSocketTransport::receive() {
    std::lock_guard<std::mutex> lock(clientMutex_);
    std::size_t stored = 0;
    // A departed client is noticed (and dropped) by the serving thread.
    if (!readLocked(stored)) ::shutdown(client_, SHUT_RDWR);
}

void UnixSocketTransport::readClient() {
    std::size_t stored = 0;
    bool alive = true;
    {
        std::lock_guard<std::mutex> lock(clientMutex_);
        alive = readLocked(stored);
    }
    // Called after the block has released clientMutex_, since dropClient locks it again.
    if (!alive) dropClient();
    else if (stored > 0 && wake_) wake_();
}

void UnixSocketTransport::run() {
    for (;;) {
        // poll passes over entries with a descriptor of -1, which is how the client, and below the
        // listening socket, are left out.
        pollfd fds[3] = {{stopPipe_[0], POLLIN, 0}, {listen_, POLLIN, 0}, {-1, POLLIN, 0}};
        int timeout = -1;
        if (pending_ >= 0) {
            fds[1].fd = -1;
            timeout = 5;  // until the last client's leftovers were dropped
        }
        if (client_ >= 0) {
            // Polling the client while the ring is full would return at once each time its data
            // waits, and the loop would spin.
            if (input_.ring.room() > 0) fds[2].fd = client_;
            else timeout = 1;  // the calculator drains the ring; look again soon
        }
        const int ready = ::poll(fds, 3, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (fds[0].revents != 0) break;
        // Handled before the accept, so a client that left in the same round is already dropped
        // when the newcomer is judged.
        if (fds[2].revents != 0) readClient();
        if (fds[1].revents & POLLIN) acceptClient();
        if (pending_ >= 0 && client_ < 0 && input_.departuresAcknowledged()) {
            serve(pending_);
            pending_ = -1;
        }
    }
}

#endif
