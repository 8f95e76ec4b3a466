#pragma once
// The road of every key from the window to the calculator: a ring of 16
// one-byte slots holding at most 15 codes. One producer (the window thread)
// and one consumer (the calculator thread) use it without a lock: the slot is
// written before the write index is published, and read before the read index
// is given back.
#include <atomic>
#include <cstddef>
#include <cstdint>

class KeyQueue {
public:
    static constexpr int SLOTS = 16;

    // Both indices to 0. Only while no other thread uses the queue (start-up).
    void clear();
    bool isEmpty() const;
    int peek() const;  // the next code 0..255, or -1 when empty
    int pop();  // the next code 0..255 taken out, or -1 when empty
    void push(int code);  // the low byte of code; dropped when 15 codes wait
    // Producer side: whether a push now would be dropped, and how many wait.
    bool full() const;
    std::size_t size() const;

private:
    std::uint8_t slots_[SLOTS] = {};
    std::atomic<std::uint8_t> read_{0};
    std::atomic<std::uint8_t> write_{0};
};
