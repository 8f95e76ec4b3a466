#pragma once
// The test interface on the calculator side: command bytes come from the
// connected client's transport or, with no client, from the test library's
// host-to-calculator ring; replies and key echoes go back the same way.
// Calculator thread: pollTestCommand and the replies. Window thread: the key
// echo. One writer at a time: a reply is written whole before an echo, and
// an echo never lands inside a reply.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "shell/byte_ring.h"
#include "shell/test_protocol.h"
#include "shell/test_transport.h"
#include "shell/window_services.h"

constexpr std::size_t TEST_LIBRARY_RING_SIZE = 2048;
using LibraryRing = ByteRing<TEST_LIBRARY_RING_SIZE>;

class TestPipe : public TestLink, private TestReplyWriter {
public:
    TestPipe() = default;
    ~TestPipe() override;
    TestPipe(const TestPipe&) = delete;
    TestPipe& operator=(const TestPipe&) = delete;

    // The client transport (nullptr: none); set before the calculator thread
    // polls, or while it cannot (the transport outlives its use here).
    void setTransport(TestTransport* transport) { transport_.store(transport, std::memory_order_release); }
    PipeInput& pipeInput() { return input_; }

    // TestLink.
    void echoKey(std::uint8_t code) override;
    bool pollTestCommand(CalcState& state) override;

    // Calculator side. testRead: n bytes into buffer, waiting up to timeoutMs
    // (0: not at all); returns how many are still missing. testReadByte: a
    // waiting byte or -1.
    std::size_t testRead(std::uint8_t* buffer, std::size_t n, int timeoutMs);
    int testReadByte();
    using TestReplyWriter::sendBlock;
    using TestReplyWriter::sendByte;
    using TestReplyWriter::sendString;
    void testWrite(const std::uint8_t* bytes, std::size_t n, bool flush) override;

    // The test library's side (its own threads): emuRead copies up to n
    // bytes of replies, waiting up to timeoutMs for all n (0: until
    // they come; negative: no wait); emuWrite stores n command bytes,
    // waiting for room.
    int emuRead(std::uint8_t* buffer, int n, int timeoutMs);
    void emuWrite(const std::uint8_t* data, int n);
    // Wakes the calculator thread after emuWrite; set once, before any
    // library thread can call emuWrite.
    void setWake(void (*wake)(void*), void* context) {
        wake_ = wake;
        wakeContext_ = context;
    }

private:
    bool pipeConnected() const;
    void flushPipe();
    // A reply goes out whole with one write: its flushes wait for its end.
    void beginReply() override;
    void endReply() override;

    std::atomic<TestTransport*> transport_{nullptr};
    PipeInput input_;
    LibraryRing hostToCalc_;
    LibraryRing calcToHost_;
    // The pipe output ring: only touched by the writer holding writer_.
    std::uint8_t output_[TEST_PIPE_RING_SIZE] = {};
    std::size_t outputLength_ = 0;
    int replyDepth_ = 0;  // under writer_
    bool flushPending_ = false;  // under writer_
    std::recursive_mutex writer_;
    void (*wake_)(void*) = nullptr;
    void* wakeContext_ = nullptr;
};
