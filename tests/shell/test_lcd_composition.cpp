// Which shapes the LCD draws for an image and a skin, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/lcd_composition.h"

namespace {

// Records the drawing commands as text.
class Recorder : public LcdPainter {
public:
    void fillBackground(int width, int height, std::uint32_t colour) override {
        log.push_back("fill " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(colour));
    }
    void drawPolygon(const SkinPoint* points, std::size_t count, std::uint32_t fill, std::uint32_t outline) override {
        std::string s = "poly " + std::to_string(fill) + "/" + std::to_string(outline);
        for (std::size_t i = 0; i < count; ++i)
            s += " " + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
        log.push_back(s);
    }
    void copyFromPicture(const PictureCopy& c) override {
        log.push_back("copy " + std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                      std::to_string(c.h) + " from " + std::to_string(c.sx) + "," + std::to_string(c.sy));
    }
    std::vector<std::string> log;
};

// A skin with a shape for every pixel: pixel p is the one-point polygon
// (p, 0) on the screen and (p, 1) in the copy; pixel 5 has two polygons and
// pixel 41 is a picture copy; pixel 7 has no shape.
Skin full_skin() {
    Skin skin;
    skin.lcdWidth = 220;
    skin.lcdHeight = 65;
    skin.copyWidth = 660;
    skin.copyHeight = 195;
    skin.foreColour = 0x112233;
    skin.backColour = 0x445566;
    for (int p = 0; p < SKIN_LCD_PIXELS; ++p) {
        skin.lcdPixels.shapes[p].polygons = {{{p, 0}}};
        skin.copyPixels.shapes[p].polygons = {{{p, 1}}};
    }
    skin.lcdPixels.shapes[5].polygons.push_back({{1, 2}, {3, 4}, {5, 6}});
    skin.lcdPixels.shapes[7].polygons.clear();
    skin.lcdPixels.shapes[41].isCopy = true;
    skin.lcdPixels.shapes[41].copy = {1, 2, 3, 4, 5, 6};
    skin.lcdPixels.count = skin.copyPixels.count = SKIN_LCD_PIXELS;
    return skin;
}

LcdImage image_with(std::initializer_list<int> pixels) {
    LcdImage image{};
    for (int p : pixels) image.words[p / 40] |= std::uint64_t{1} << (p % 40);
    return image;
}

}  // namespace

TEST(LcdComposition, BlankImageShowsTheBackgroundOnly) {
    Recorder r;
    composeLcd(LcdImage{}, full_skin(), LcdTarget::Screen, r);
    EXPECT_EQ(r.log, (std::vector<std::string>{"fill 220x65 " + std::to_string(0x445566)}));
}

TEST(LcdComposition, LitPixelsInOrderWithTheirShapes) {
    const std::string fill = std::to_string(0x112233) + "/0";
    Recorder r;
    composeLcd(image_with({399, 5, 7, 41, 0}), full_skin(), LcdTarget::Screen, r);
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         "fill 220x65 " + std::to_string(0x445566),
                         "poly " + fill + " 0,0",
                         "poly " + fill + " 5,0",
                         "poly " + fill + " 1,2 3,4 5,6",  // both of pixel 5's polygons, in order
                         // pixel 7 has no shape: nothing
                         "copy 1,2 3x4 from 5,6",
                         "poly " + fill + " 399,0",
                     }));
}

TEST(LcdComposition, CopyImageUsesItsOwnSizeAndShapes) {
    Recorder r;
    composeLcd(image_with({5, 41}), full_skin(), LcdTarget::Copy, r);
    const std::string fill = std::to_string(0x112233) + "/0";
    EXPECT_EQ(r.log, (std::vector<std::string>{"fill 660x195 " + std::to_string(0x445566), "poly " + fill + " 5,1",
                                               "poly " + fill + " 41,1"}));
}

TEST(LcdComposition, BitsFortyToSixtyThreeNeverShow) {
    LcdImage image{};
    for (int w = 0; w < LCD_WORDS; ++w) image.words[w] = ~std::uint64_t{0} << 40;
    Recorder r;
    composeLcd(image, full_skin(), LcdTarget::Screen, r);
    EXPECT_EQ(r.log.size(), 1u);
}

TEST(LcdComposition, FewerThanFourHundredShapesShowOnlyTheBackground) {
    Skin skin = full_skin();
    skin.lcdPixels.count = 399;
    LcdImage all{};
    for (int w = 0; w < LCD_WORDS; ++w) all.words[w] = (std::uint64_t{1} << 40) - 1;
    Recorder r;
    composeLcd(all, skin, LcdTarget::Screen, r);
    EXPECT_EQ(r.log.size(), 1u);
    // The copy image has its own count.
    Recorder c;
    composeLcd(all, skin, LcdTarget::Copy, c);
    EXPECT_EQ(c.log.size(), 401u);
}
