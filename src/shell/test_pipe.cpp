/*
 * Carries test commands to the calculator and its replies back, either through a connected
 * transport client or through two rings shared with a loaded library. testRead and testWrite are
 * the calculator's side, emuRead and emuWrite the library's, and pipeConnected picks the route
 * anew while they run. Replies for a client gather in output_ and go out when it is full or
 * flushed; inside a reply the flush waits for the outermost endReply. writer_ is held for the
 * whole reply and is recursive, so the writes inside can lock it again.
 */
#include "shell/test_pipe.h"

#include <chrono>
#include <thread>

#include "shell/test_library.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TestPipe::~TestPipe() { testLibraryRelease(*this); }

bool TestPipe::pipeConnected() const {
    const TestTransport* transport = transport_.load(std::memory_order_acquire);
    return transport != nullptr && transport->connected();
}

// Returns the number of bytes still missing, so 0 means the buffer was filled.
std::size_t TestPipe::testRead(std::uint8_t* buffer, std::size_t n, int timeoutMs) {
    std::size_t delivered = 0;
    Clock::time_point deadline{};
    bool waited = false;
    while (delivered < n) {
        const bool pipe = pipeConnected();
        if (!pipe && !input_.departuresAcknowledged()) {
            // A client left: what it sent and nobody took is dropped, then
            // the transport may take the next client.
            const std::uint32_t departures = input_.departures.load(std::memory_order_acquire);
            input_.ring.discard();
            // Confirms just the departures counted before the discard; one that happens meanwhile
            // stays unconfirmed and leads to another discard.
            input_.acknowledged.store(departures, std::memory_order_release);
        }
        // Fetches from the socket on the reader's own thread, so a read without timeout also gets
        // bytes the serving thread has not picked up yet.
        if (pipe && input_.ring.empty()) {
            if (TestTransport* transport = transport_.load(std::memory_order_acquire)) transport->receive();
        }
        const int b = pipe ? input_.ring.pop() : hostToCalc_.pop();
        if (b >= 0) {
            buffer[delivered++] = static_cast<std::uint8_t>(b);
            continue;
        }
        if (timeoutMs <= 0) break;
        const Clock::time_point now = Clock::now();
        if (!waited) {
            waited = true;
            // The time runs from the first empty look, and bytes that arrive later do not extend
            // it.
            deadline = now + std::chrono::milliseconds(timeoutMs);
        } else if (now > deadline) {
            break;
        }
        // The pipe is polled every millisecond, the library ring without rest.
        if (pipe) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else std::this_thread::yield();
    }
    return n - delivered;
}

int TestPipe::testReadByte() {
    std::uint8_t b = 0;
    return testRead(&b, 1, 0) == 0 ? b : -1;
}

bool TestPipe::pollTestCommand(CalcState& state) {
    const int b = testReadByte();
    if (b < 0) return false;
    handleTestCommand(b, state, *this);
    return true;
}

void TestPipe::echoKey(std::uint8_t code) {
    std::lock_guard<std::recursive_mutex> lock(writer_);
    sendByte(code, true);
}

void TestPipe::flushPipe() {
    TestTransport* transport = transport_.load(std::memory_order_acquire);
    if (outputLength_ > 0 && transport != nullptr) transport->send(output_, outputLength_);
    outputLength_ = 0;
}

void TestPipe::beginReply() {
    writer_.lock();
    ++replyDepth_;
}

void TestPipe::endReply() {
    // If the client left during the reply, the buffer is emptied instead, so the next client does
    // not receive the rest of an old answer.
    if (--replyDepth_ == 0 && flushPending_) {
        flushPending_ = false;
        if (pipeConnected()) flushPipe();
        else outputLength_ = 0;
    }
    writer_.unlock();
}

void TestPipe::testWrite(const std::uint8_t* bytes, std::size_t n, bool flush) {
    std::lock_guard<std::recursive_mutex> lock(writer_);
    if (!pipeConnected()) {
        // No client: the library's ring, a byte that finds it full is lost.
        for (std::size_t i = 0; i < n; ++i) calcToHost_.push(bytes[i]);
        if (flush) outputLength_ = 0;
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (outputLength_ == sizeof output_) flushPipe();
        output_[outputLength_++] = bytes[i];
    }
    if (!flush) return;
    if (replyDepth_ > 0) flushPending_ = true;
    else flushPipe();
}

// A timeout of 0 waits until all n bytes are there, unlike testRead, where 0 means a single try. A
// negative one puts the deadline in the past and returns what is there now; a positive one may
// return fewer than n.
int TestPipe::emuRead(std::uint8_t* buffer, int n, int timeoutMs) {
    if (n <= 0) return 0;
    int delivered = 0;
    Clock::time_point deadline{};
    bool waited = false;
    for (;;) {
        while (delivered < n) {
            const int b = calcToHost_.pop();
            if (b < 0) break;
            buffer[delivered++] = static_cast<std::uint8_t>(b);
        }
        if (delivered == n) return delivered;
        if (timeoutMs != 0) {
            const Clock::time_point now = Clock::now();
            if (!waited) {
                waited = true;
                deadline = now + std::chrono::milliseconds(timeoutMs);
            }
            if (now > deadline) return delivered;
        }
        std::this_thread::yield();
    }
}

// Blocks while the ring is full, so no byte is lost, and wakes the calculator once after the last
// one.
void TestPipe::emuWrite(const std::uint8_t* data, int n) {
    for (int i = 0; i < n; ++i) {
        while (!hostToCalc_.push(data[i])) std::this_thread::yield();
    }
    if (wake_ != nullptr) wake_(wakeContext_);
}
