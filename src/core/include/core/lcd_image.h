#pragma once
// The display as a bit image: pixel p (0..399) is bit p % 40 of word p / 40;
// bits 40..63 of every word stay 0. The core draws it on the calculator
// thread while the window thread paints it, so words cross threads one at a
// time through lcd_word_load / lcd_word_store (a torn frame is repainted 62 ms
// later; a torn word never happens).
#include <atomic>
#include <cstdint>

constexpr int LCD_WORDS = 10;
constexpr int LCD_PIXELS = 400;

struct LcdImage {
    std::uint64_t words[LCD_WORDS];
};
static_assert(sizeof(LcdImage) == 80);

inline std::uint64_t lcd_word_load(const LcdImage& image, int w) {
    return std::atomic_ref<const std::uint64_t>(image.words[w]).load(std::memory_order_relaxed);
}
inline void lcd_word_store(LcdImage& image, int w, std::uint64_t value) {
    std::atomic_ref<std::uint64_t>(image.words[w]).store(value, std::memory_order_relaxed);
}
inline bool lcd_pixel(const LcdImage& image, int p) { return (lcd_word_load(image, p / 40) >> (p % 40)) & 1u; }
