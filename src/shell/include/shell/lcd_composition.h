#pragma once
// What the LCD shows, as drawing commands: the window's painter (or a test's
// recorder) executes them, in order, on a surface of the given size. Nothing
// here draws; the composition is the same for the window image and for the
// enlarged copy image.
#include <cstddef>
#include <cstdint>

#include "core/lcd_image.h"
#include "shell/skin_file.h"

constexpr std::uint32_t LCD_OUTLINE_COLOUR = 0;  // polygons are outlined 1 pixel black

class LcdPainter {
public:
    virtual ~LcdPainter() = default;
    // The whole surface, first; colour's low byte is red, then green, blue.
    virtual void fillBackground(int width, int height, std::uint32_t colour) = 0;
    // A lit pixel's polygon: filled with fill (non-zero winding), outlined 1
    // pixel in outline.
    virtual void drawPolygon(const SkinPoint* points, std::size_t count, std::uint32_t fill, std::uint32_t outline) = 0;
    // A lit pixel in bitmap form: the picture's rectangle copied to the surface.
    virtual void copyFromPicture(const PictureCopy& copy) = 0;
};

enum class LcdTarget {
    Screen,  // lcdWidth x lcdHeight, the "poly=" shapes
    Copy,  // copyWidth x copyHeight, the "POLY=" shapes
};

// Background, then every lit pixel 0..399 in order with its shapes. A skin
// with fewer than 400 shapes for the target gives the background only; bits
// 40..63 of each word are never shown. The image is read word by word once.
void composeLcd(const LcdImage& image, const Skin& skin, LcdTarget target, LcdPainter& painter);

// The scroll timer should run exactly while the top line scrolls.
constexpr bool lcdWantsScrollTimer(std::uint16_t topScroll) { return topScroll != 0xFFFF; }

// Colour parts of a skin colour.
constexpr int colourRed(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int colourGreen(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colourBlue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
