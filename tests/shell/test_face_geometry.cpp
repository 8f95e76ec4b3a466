// The face at a zoom: skin and face pixels map both ways, the zoom steps,
// a window's size gives its zoom back, the start's placement on the screens,
// and the words for keys.
#include <gtest/gtest.h>

#include "shell/face_geometry.h"
#include "shell/key_labels.h"
#include "shell/window_placement.h"

namespace {

Skin faceOf(int width, int height) {
    Skin skin;
    skin.width = width;
    skin.height = height;
    return skin;
}

TEST(FaceGeometry, EveryFacePixelMapsBackIntoTheSkinPixelsItShows) {
    for (int percent = ZOOM_MIN_PERCENT; percent <= ZOOM_MAX_PERCENT; ++percent) {
        const FaceScale scale{percent};
        for (int v = -30; v < 500; ++v) {
            // Every face pixel of skin pixel v maps back to v (above 100 %),
            // or to a skin pixel that lies on the same face pixel (below).
            for (int f = scale.toFace(v); f < scale.toFace(v + 1); ++f) {
                ASSERT_EQ(scale.toSkin(f + 0.5), v) << percent << " " << f;
            }
            const int back = scale.toSkin(scale.toFace(v));
            ASSERT_EQ(scale.toFace(back), scale.toFace(v)) << percent << " " << v;
        }
    }
}

TEST(FaceGeometry, KeyCentresHitTheirKeysAtEveryZoom) {
    Skin skin = faceOf(420, 770);
    // Two neighbours one pixel apart, and one overlapping the first.
    skin.keyAreas = {{.code = 3, .left = 10, .top = 20, .right = 60, .bottom = 49},
                     {.code = 4, .left = 62, .top = 20, .right = 112, .bottom = 49},
                     {.code = 9, .left = 10, .top = 20, .right = 60, .bottom = 49}};
    for (int percent = ZOOM_MIN_PERCENT; percent <= ZOOM_MAX_PERCENT; ++percent) {
        const FaceScale scale{percent};
        for (const KeyArea& a : {skin.keyAreas[0], skin.keyAreas[1]}) {
            const FaceRect r = scale.keyArea(a);
            const KeyArea* hit = hitTestFace(skin, scale, r.left + r.width / 2.0, r.top + r.height / 2.0);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->code, a.code) << percent;
            // The area's own corners, fractions of a pixel included.
            EXPECT_EQ(hitTestFace(skin, scale, r.left, r.top)->code, a.code) << percent;
            EXPECT_EQ(hitTestFace(skin, scale, r.left + r.width - 0.25, r.top + r.height - 0.25)->code, a.code)
                << percent;
        }
    }
    EXPECT_EQ(FaceScale{200}.keyArea(skin.keyAreas[0]), (FaceRect{20, 40, 102, 60}));
}

TEST(FaceGeometry, ZoomStepsAndSizes) {
    EXPECT_EQ(zoomInPercent(100), 110);
    EXPECT_EQ(zoomInPercent(103), 110);
    EXPECT_EQ(zoomInPercent(400), 400);
    EXPECT_EQ(zoomOutPercent(100), 90);
    EXPECT_EQ(zoomOutPercent(50), 50);
    EXPECT_EQ(clampZoomPercent(20), 50);
    EXPECT_EQ(clampZoomPercent(900), 400);
    const Skin skin = faceOf(420, 770);
    for (int percent = ZOOM_MIN_PERCENT; percent <= ZOOM_MAX_PERCENT; ++percent) {
        const FaceScale scale{percent};
        ASSERT_EQ(zoomForFaceSize(skin, scale.faceWidth(skin), scale.faceHeight(skin)), percent);
    }
    EXPECT_EQ(zoomForFaceSize(skin, 630, 5000), 150) << "the narrower side decides";
    EXPECT_EQ(zoomForFaceSize(skin, 10, 10), 50);
    EXPECT_EQ(zoomForFaceSize(skin, 9000, 9000), 400);
}

TEST(WindowPlacement, KeepsAFittingPositionAndBringsBackAnyOther) {
    const Skin skin = faceOf(420, 770);
    const std::vector<ScreenArea> laptop = {{0, 0, 1366, 728}};
    const std::vector<ScreenArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 984}};
    // Extra: a 40-pixel title and menu bar.
    EXPECT_EQ(placeWindow(skin, 100, std::make_pair(50, 60), 0, 40, two), (WindowPlacement{50, 60, 100}));
    EXPECT_EQ(placeWindow(skin, 100, std::make_pair(2000, 10), 0, 40, two), (WindowPlacement{2000, 10, 100}))
        << "whole on the second screen";
    // Mostly on the second screen, hanging off its right edge.
    EXPECT_EQ(placeWindow(skin, 100, std::make_pair(3000, 10), 0, 40, two), (WindowPlacement{2780, 10, 100}));
    // Off every screen: on the first one, at the same zoom when it fits.
    EXPECT_EQ(placeWindow(skin, 100, std::make_pair(5000, 4000), 0, 40, two), (WindowPlacement{1500, 230, 100}));
    // 1366 x 768 with a panel: the face shrinks until its bottom row shows.
    const WindowPlacement small = placeWindow(skin, 100, std::nullopt, 0, 40, laptop);
    EXPECT_EQ(small.percent, 89);
    EXPECT_LE(small.y + FaceScale{small.percent}.faceHeight(skin) + 40, 728);
    EXPECT_EQ(small.x, (1366 - FaceScale{89}.faceWidth(skin)) / 2) << "centred";
    // 150 % on 1920 x 1080 does not fit either.
    EXPECT_EQ(placeWindow(skin, 150, std::make_pair(10, 10), 0, 40, two).percent, 129);
    EXPECT_EQ(placeWindow(skin, 100, std::nullopt, 0, 40, {}), (WindowPlacement{0, 0, 100}));
}

TEST(KeyLabels, PcKeysAndFunctionsInWords) {
    const struct {
        int value;
        const char* name;
    } cases[] = {{86, "V"},   {103, "Num 7"}, {13, "Enter"}, {27, "Esc"},      {1053, "%"},          {1077, "Shift+M"},
                 {1187, "+"}, {116, "F5"},    {190, "."},    {2081, "Ctrl+Q"}, {6081, "Ctrl+Alt+Q"}, {8, "Backspace"},
                 {0x5B, ""},  {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(pcKeyName(c.value), c.name) << c.value;
    EXPECT_EQ(keyFunctionName(2), "PV");
    EXPECT_EQ(keyFunctionName(2 + 42), "Begin");
    EXPECT_EQ(keyFunctionName(22), "Divide");
    EXPECT_EQ(keyFunctionName(84), "");

    Skin skin = faceOf(420, 770);
    skin.keyAreas = {{.code = -1, .left = 1, .top = 1, .right = 5, .bottom = 5},
                     {.code = 22, .left = 10, .top = 10, .right = 40, .bottom = 30, .keys = {111, 191}, .keyCount = 2},
                     {.code = 17, .left = -20, .top = -20, .right = -13, .bottom = -13, .keys = {116}, .keyCount = 1},
                     {.code = 64, .left = 10, .top = 10, .right = 40, .bottom = 30, .keys = {1077}, .keyCount = 1}};
    const std::vector<FaceKey> keys = faceKeys(skin);
    ASSERT_EQ(keys.size(), 1u) << "the logo, a chord off the face and a shifted function are no keys of their own";
    EXPECT_EQ(keys[0].code, 22);
    EXPECT_EQ(keys[0].pcKeys, (std::vector<int>{111, 191}));
    EXPECT_EQ(keys[0].shiftedPcKeys, (std::vector<int>{1077}));
    EXPECT_EQ(keyTooltip(keys[0]), "Divide\nShifted: Math\nPC keys: Num /  /\nPC keys for Math: Shift+M");
}

}  // namespace
