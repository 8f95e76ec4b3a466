#pragma once
// What the calculator asks of the machine around it: the key queue (consumer
// side), the mask of keys held down, the display image pair and the services
// that stand for the pocket calculator's hardware. The emulator shell
// implements it for the window, zentra-cli for a terminal, tests with a
// scripted double. Every call comes from the calculator thread.
#include <cstdint>

#include "core/lcd_image.h"

class CoreHost {
public:
    virtual ~CoreHost() = default;

    virtual bool keyQueueEmpty() = 0;
    virtual int keyQueuePeek() = 0;  // next code 0..255, or -1 when empty
    virtual int keyQueuePop() = 0;  // next code 0..255 taken out, or -1 when empty
    // Blocks until a key can be taken and returns it popped; -1 when no key
    // will ever come (end of a script), which callers treat as ON.
    virtual int waitKey() = 0;
    virtual std::uint64_t pressedKeys() = 0;  // bit n: KeyCode n held down
    virtual void sleepMs(int ms) = 0;

    virtual void setClockRate(std::uint32_t hz) = 0;  // ignored by the emulator
    virtual int readBatteryLevel() = 0;  // tenths of a volt
    virtual bool hasExtendedFeatures() = 0;
    virtual void setBlink(bool on) = 0;  // start/stop the 500 ms alternation of the image pair
    virtual void swapLcdImages() = 0;  // exchange front and alternate image, word by word
    virtual LcdImage& lcdImage() = 0;  // the front image the core draws into
};

// A host with an empty queue and nothing held, answering the services as the
// emulator does (battery 30, extended features on); it keeps its own image
// pair. What the core uses until a real host is bound.
class NullCoreHost : public CoreHost {
public:
    bool keyQueueEmpty() override { return true; }
    int keyQueuePeek() override { return -1; }
    int keyQueuePop() override { return -1; }
    int waitKey() override { return -1; }
    std::uint64_t pressedKeys() override { return 0; }
    void sleepMs(int) override {}
    void setClockRate(std::uint32_t) override {}
    int readBatteryLevel() override { return 30; }
    bool hasExtendedFeatures() override { return true; }
    void setBlink(bool on) override { blinking = on; }
    void swapLcdImages() override;
    LcdImage& lcdImage() override { return front; }

    LcdImage front{};
    LcdImage alternate{};
    bool blinking = false;
};

// The host of the calculator the calling thread runs: each thread that runs
// the core binds its own (a binding holds for the thread that made it).
// Binding nullptr, or never binding, gives the built-in NullCoreHost.
void core_bind_host(CoreHost* host);
CoreHost& core_host();
