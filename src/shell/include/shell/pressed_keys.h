#pragma once
// Which calculator keys are held down: bit n for KeyCode n (0..63). The
// window thread sets and clears bits, the calculator thread reads the whole
// mask; every access is one atomic operation on the 64-bit word.
#include <atomic>
#include <cstdint>

class PressedKeys {
public:
    void press(int code) {
        if (code >= 0 && code < 64) mask_.fetch_or(bit(code), std::memory_order_acq_rel);
    }
    void release(int code) {
        if (code >= 0 && code < 64) mask_.fetch_and(~bit(code), std::memory_order_acq_rel);
    }
    void clear() { mask_.store(0, std::memory_order_release); }
    std::uint64_t load() const { return mask_.load(std::memory_order_acquire); }
    bool isHeld(int code) const { return code >= 0 && code < 64 && (load() & bit(code)) != 0; }

private:
    static constexpr std::uint64_t bit(int code) { return std::uint64_t{1} << code; }
    std::atomic<std::uint64_t> mask_{0};
};
