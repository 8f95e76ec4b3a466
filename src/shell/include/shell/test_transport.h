#pragma once
// The link between the test pipe and a client process. The transport's own
// thread accepts one client at a time, stores what it sends in the pipe
// input ring and wakes the calculator; the calculator side writes replies
// through send. The protocol never sees sockets.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "shell/byte_ring.h"

constexpr std::size_t TEST_PIPE_RING_SIZE = 1024;
using PipeInputRing = ByteRing<TEST_PIPE_RING_SIZE>;

// What a transport fills and the calculator side drains.
struct PipeInput {
    PipeInputRing ring;
    // Counts client departures; the reader drops what a departed client left
    // in the ring and then acknowledges the count. A transport takes its next
    // client only once every departure was acknowledged, so a newcomer's
    // bytes are never dropped with an old client's.
    std::atomic<std::uint32_t> departures{0};
    std::atomic<std::uint32_t> acknowledged{0};
    bool departuresAcknowledged() const {
        return acknowledged.load(std::memory_order_acquire) == departures.load(std::memory_order_acquire);
    }
};

class TestTransport {
public:
    virtual ~TestTransport() = default;
    // True while a client is connected (read afresh at every check).
    virtual bool connected() const = 0;
    // Blocking write of all n bytes to the client; false when the client is
    // gone (or stopped reading for too long, which ends its connection).
    virtual bool send(const std::uint8_t* bytes, std::size_t n) = 0;
    // Calculator side, when the input ring ran empty: moves what the client
    // has sent meanwhile into the ring without waiting (so a busy client is
    // served without a detour through the transport's thread).
    virtual void receive() {}
};
