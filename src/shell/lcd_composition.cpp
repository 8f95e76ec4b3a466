/*
 * Paints the background at the target's size, then one shape for each set bit of the image, either
 * a piece of the picture or its polygons. With fewer than SKIN_LCD_PIXELS shapes it stops after
 * the background.
 */
#include "shell/lcd_composition.h"

void composeLcd(const LcdImage& image, const Skin& skin, LcdTarget target, LcdPainter& painter) {
    const bool screen = target == LcdTarget::Screen;
    painter.fillBackground(screen ? skin.lcdWidth : skin.copyWidth, screen ? skin.lcdHeight : skin.copyHeight,
                           skin.backColour);
    const PixelShapes& shapes = screen ? skin.lcdPixels : skin.copyPixels;
    if (shapes.count < SKIN_LCD_PIXELS) return;
    for (int w = 0; w < LCD_WORDS; ++w) {
        const std::uint64_t word = lcd_word_load(image, w);
        for (int b = 0; b < 40; ++b) {
            if (((word >> b) & 1u) == 0) continue;
            // Forty pixels per word, lowest bit first: word 2, bit 3 is shape 83.
            const PixelShape& shape = shapes.shapes[40 * w + b];
            if (shape.isCopy) {
                painter.copyFromPicture(shape.copy);
                continue;
            }
            for (const auto& polygon : shape.polygons)
                painter.drawPolygon(polygon.data(), polygon.size(), skin.foreColour, LCD_OUTLINE_COLOUR);
        }
    }
}
