#pragma once
// The core's host inside the emulator: keys from the KeyQueue and the
// PressedKeys mask, the display image pair, and the calculator's hardware
// services answered as the emulator answers them.
#include <atomic>
#include <mutex>

#include "core/core_host.h"
#include "shell/calc_thread.h"
#include "shell/key_queue.h"
#include "shell/pressed_keys.h"
#include "shell/window_services.h"

class EmulatorHost : public CoreHost {
public:
    EmulatorHost(KeyQueue& queue, PressedKeys& pressed, CalcThread& thread, WindowServices& window);

    // The queue as the core sees it: the KeyQueue, then the ON of a stop
    // request (below).
    bool keyQueueEmpty() override;
    int keyQueuePeek() override;
    int keyQueuePop() override;
    // Waits for a key, serving window commands meanwhile; -1 once the
    // calculator thread is asked to stop.
    int waitKey() override;
    std::uint64_t pressedKeys() override { return pressed_.load(); }
    void sleepMs(int ms) override;

    void setClockRate(std::uint32_t) override {}
    int readBatteryLevel() override { return 30; }
    bool hasExtendedFeatures() override { return true; }
    void setBlink(bool on) override { window_.setBlink(on); }
    void swapLcdImages() override;
    LcdImage& lcdImage() override { return front_; }

    // Any thread: while set, the core finds an ON waiting after the queued
    // keys, which only it takes: a running program or SOLVE stops there as
    // it stops at a pressed key (and the key is not performed), a pause
    // ends. The calculator thread's own loop never takes it, so when nothing
    // runs it changes nothing; clear it once it has served.
    void requestStop(bool on) { stop_.store(on, std::memory_order_release); }

    // What the window paints (word by word, with lcd_word_load).
    const LcdImage& frontImage() const { return front_; }
    const LcdImage& alternateImage() const { return alternate_; }

private:
    KeyQueue& queue_;
    PressedKeys& pressed_;
    CalcThread& thread_;
    WindowServices& window_;
    std::atomic<bool> stop_{false};
    std::mutex swap_mutex_;  // two exchanges never interleave
    LcdImage front_{};
    LcdImage alternate_{};
};
