/*
 * Passes key codes through a ring of SLOTS bytes, with push advancing write_ and pop advancing
 * read_. Equal indices mean empty, so one slot stays unused to tell a full ring from an empty one.
 * Reading from an empty queue gives -1.
 */
#include "shell/key_queue.h"

namespace {
constexpr std::uint8_t nextIndex(std::uint8_t i) { return static_cast<std::uint8_t>((i + 1) % KeyQueue::SLOTS); }
}  // namespace

void KeyQueue::clear() {
    read_.store(0, std::memory_order_relaxed);
    write_.store(0, std::memory_order_release);
}

bool KeyQueue::isEmpty() const {
    return read_.load(std::memory_order_relaxed) == write_.load(std::memory_order_acquire);
}

int KeyQueue::peek() const {
    const std::uint8_t r = read_.load(std::memory_order_relaxed);
    if (r == write_.load(std::memory_order_acquire)) return -1;
    return slots_[r];
}

int KeyQueue::pop() {
    const std::uint8_t r = read_.load(std::memory_order_relaxed);
    if (r == write_.load(std::memory_order_acquire)) return -1;
    const int code = slots_[r];
    read_.store(nextIndex(r), std::memory_order_release);
    return code;
}

void KeyQueue::push(int code) {
    const std::uint8_t w = write_.load(std::memory_order_relaxed);
    const std::uint8_t next = nextIndex(w);
    if (next == read_.load(std::memory_order_acquire)) return;  // full: the key is lost
    slots_[w] = static_cast<std::uint8_t>(code & 0xFF);
    // Released only after the slot is filled, so a reader that acquires the new index also sees
    // the code.
    write_.store(next, std::memory_order_release);
}

bool KeyQueue::full() const {
    return nextIndex(write_.load(std::memory_order_relaxed)) == read_.load(std::memory_order_acquire);
}

std::size_t KeyQueue::size() const {
    const int w = write_.load(std::memory_order_relaxed);
    const int r = read_.load(std::memory_order_acquire);
    // Adding SLOTS keeps a wrapped difference positive: w = 1 and r = SLOTS - 2 give 3.
    return static_cast<std::size_t>((w - r + SLOTS) % SLOTS);
}
