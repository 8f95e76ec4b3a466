#include "core/core_host.h"

namespace {
NullCoreHost null_host;
CoreHost* bound_host = &null_host;
}  // namespace

void NullCoreHost::swapLcdImages() {
    for (int w = 0; w < LCD_WORDS; ++w) {
        const std::uint64_t a = lcd_word_load(front, w);
        lcd_word_store(front, w, lcd_word_load(alternate, w));
        lcd_word_store(alternate, w, a);
    }
}

void core_bind_host(CoreHost* host) { bound_host = host ? host : &null_host; }

CoreHost& core_host() { return *bound_host; }
