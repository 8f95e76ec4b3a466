#include "core/core_host.h"

namespace {
NullCoreHost null_host;
// Each thread that runs the core has its own binding, so that two emulators
// in one process (the window's tests) never read or change each other's.
thread_local CoreHost* bound_host = nullptr;
}  // namespace

void NullCoreHost::swapLcdImages() {
    for (int w = 0; w < LCD_WORDS; ++w) {
        const std::uint64_t a = lcd_word_load(front, w);
        lcd_word_store(front, w, lcd_word_load(alternate, w));
        lcd_word_store(alternate, w, a);
    }
}

void core_bind_host(CoreHost* host) { bound_host = host; }

CoreHost& core_host() { return bound_host ? *bound_host : null_host; }
