/*
 * Serves the core's requests for keys, pauses and image swaps. Real keys come from the queue; a
 * pending stop request shows up as one extra ON key behind them.
 */
#include "shell/emulator_host.h"

#include <chrono>
#include <thread>

#include "core/key_codes.h"

EmulatorHost::EmulatorHost(KeyQueue& queue, PressedKeys& pressed, CalcThread& thread, WindowServices& window)
    : queue_(queue), pressed_(pressed), thread_(thread), window_(window) {}

bool EmulatorHost::keyQueueEmpty() { return queue_.isEmpty() && !stop_.load(std::memory_order_acquire); }

int EmulatorHost::keyQueuePeek() {
    const int code = queue_.peek();
    // Peeking leaves the request pending, so the pop that follows still gets its ON.
    if (code >= 0 || !stop_.load(std::memory_order_acquire)) return code;
    return KEY_ON;
}

int EmulatorHost::keyQueuePop() {
    const int code = queue_.pop();
    // The exchange clears the request as it is taken, so one request yields ON once, and only when
    // the queue is empty.
    if (code >= 0 || !stop_.exchange(false, std::memory_order_acq_rel)) return code;
    return KEY_ON;
}

int EmulatorHost::waitKey() {
    for (;;) {
        const int code = queue_.pop();
        if (code >= 0) {
            // A key taken inside a long wait (a program, a menu's input)
            // changes the record while the outer key is still being handled.
            thread_.noteChange();
            return code;
        }
        // Checked after the queue, so a waiting key is still delivered before -1 ends the wait.
        if (thread_.stopRequested()) return -1;
        thread_.idleWait();
    }
}

void EmulatorHost::sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A second swap restores both images. The lock keeps two swaps from interleaving.
void EmulatorHost::swapLcdImages() {
    std::lock_guard<std::mutex> lock(swap_mutex_);
    for (int w = 0; w < LCD_WORDS; ++w) {
        const std::uint64_t a = lcd_word_load(front_, w);
        lcd_word_store(front_, w, lcd_word_load(alternate_, w));
        lcd_word_store(alternate_, w, a);
    }
}
