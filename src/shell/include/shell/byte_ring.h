#pragma once
// A byte ring for one writer thread and one reader thread, without a lock:
// the writer stores the byte and then publishes its position (release), the
// reader loads that position (acquire) before taking the byte, and the other
// way round for the read position. A ring of Size slots holds Size - 1 bytes.
#include <atomic>
#include <cstddef>
#include <cstdint>

template <std::size_t Size>
class ByteRing {
    static_assert(Size >= 2 && Size <= 65536);

public:
    static constexpr std::size_t SIZE = Size;

    // Writer side.
    bool push(std::uint8_t b) {
        const std::size_t w = write_.load(std::memory_order_relaxed);
        const std::size_t next = (w + 1) % Size;
        if (next == read_.load(std::memory_order_acquire)) return false;  // full
        slots_[w] = b;
        write_.store(next, std::memory_order_release);
        return true;
    }
    // As many of n bytes as there is room for; returns how many were stored.
    std::size_t pushSome(const std::uint8_t* data, std::size_t n) {
        std::size_t w = write_.load(std::memory_order_relaxed);
        const std::size_t r = read_.load(std::memory_order_acquire);
        std::size_t stored = 0;
        while (stored < n) {
            const std::size_t next = (w + 1) % Size;
            if (next == r) break;
            slots_[w] = data[stored++];
            w = next;
        }
        write_.store(w, std::memory_order_release);
        return stored;
    }
    std::size_t room() const {
        return Size - 1 - count(write_.load(std::memory_order_relaxed), read_.load(std::memory_order_acquire));
    }

    // Reader side.
    int pop() {
        const std::size_t r = read_.load(std::memory_order_relaxed);
        if (r == write_.load(std::memory_order_acquire)) return -1;  // empty
        const std::uint8_t b = slots_[r];
        read_.store((r + 1) % Size, std::memory_order_release);
        return b;
    }
    // Everything written so far is dropped.
    void discard() { read_.store(write_.load(std::memory_order_acquire), std::memory_order_release); }

    // Either side: a snapshot.
    bool empty() const { return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire); }
    std::size_t size() const {
        return count(write_.load(std::memory_order_acquire), read_.load(std::memory_order_acquire));
    }

private:
    static std::size_t count(std::size_t w, std::size_t r) { return (w + Size - r) % Size; }

    std::uint8_t slots_[Size] = {};
    std::atomic<std::size_t> read_{0};
    std::atomic<std::size_t> write_{0};
};
