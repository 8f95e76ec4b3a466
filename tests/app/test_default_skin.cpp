// The shipped face, skins/Zentra.skin, as the skin loader reads it: every
// LCD pixel has a shape, every key code has a place, and nothing points
// outside the window, the LCD or the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <set>

#include "shell/skin_file.h"
#include "skin_pictures.h"

namespace {

class DefaultSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        skin_ = new Skin;
        loadSkin(*skin_, "Zentra", {ZENTRA_SKINS_DIR}, &SkinPictures::canLoad);
    }
    static Skin* skin_;
};
Skin* DefaultSkin::skin_ = nullptr;

bool inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x <= w && y <= h; }

TEST_F(DefaultSkin, LoadsWithoutError) {
    EXPECT_EQ(skin_->error, 0);
    EXPECT_EQ(skin_->name, "Zentra");
    EXPECT_GE(skin_->border.size(), 3u);
    EXPECT_NE(skin_->foreColour, skin_->backColour);
}

TEST_F(DefaultSkin, EveryLcdPixelHasAShapeInsideItsSurface) {
    struct Target {
        const PixelShapes& shapes;
        int width, height;
    };
    for (const Target& t : {Target{skin_->lcdPixels, skin_->lcdWidth, skin_->lcdHeight},
                            Target{skin_->copyPixels, skin_->copyWidth, skin_->copyHeight}}) {
        ASSERT_GE(t.shapes.count, 400u);
        for (int p = 0; p < 400; ++p) {
            SCOPED_TRACE(p);
            const PixelShape& s = t.shapes.shapes[p];
            if (s.isCopy) {
                EXPECT_TRUE(inside(s.copy.x, s.copy.y, t.width, t.height));
                EXPECT_TRUE(inside(s.copy.x + s.copy.w, s.copy.y + s.copy.h, t.width, t.height));
                continue;
            }
            ASSERT_FALSE(s.polygons.empty());
            for (const auto& poly : s.polygons) {
                EXPECT_GE(poly.size(), 3u);
                for (const SkinPoint& pt : poly) EXPECT_TRUE(inside(pt.x, pt.y, t.width, t.height));
            }
        }
    }
    // The copy image is the window's display about three times over.
    EXPECT_EQ(skin_->copyWidth, 3 * skin_->lcdWidth);
    EXPECT_EQ(skin_->copyHeight, 3 * skin_->lcdHeight);
}

TEST_F(DefaultSkin, IndicatorArtworkLiesInThePictureUnderTheLcd) {
    const QImage picture(QString::fromStdString(skin_->picture.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), skin_->width);
    EXPECT_EQ(picture.height(), skin_->height);
    const QRect lcd(skin_->lcdX, skin_->lcdY, skin_->lcdWidth, skin_->lcdHeight);
    int copies = 0;
    for (const PixelShapes* shapes : {&skin_->lcdPixels, &skin_->copyPixels}) {
        for (const PixelShape& s : shapes->shapes) {
            if (!s.isCopy) continue;
            ++copies;
            // Hidden under the glass, so the face shows none of it.
            EXPECT_TRUE(lcd.contains(QRect(s.copy.sx, s.copy.sy, s.copy.w, s.copy.h)));
        }
    }
    EXPECT_EQ(copies, 22);  // the 11 indicators, twice
}

TEST_F(DefaultSkin, AllFortyTwoKeyCodesHaveAnAreaAndTheLogoIsThere) {
    std::set<int> codes;
    int logos = 0;
    const QRect window(0, 0, skin_->width, skin_->height);
    for (const KeyArea& a : skin_->keyAreas) {
        if (a.code == KEY_LOGO) ++logos;
        codes.insert(a.code);
        const bool chord = a.right < 0;  // chords have no face
        if (!chord) {
            EXPECT_TRUE(window.contains(QRect(QPoint(a.left, a.top), QPoint(a.right, a.bottom)))) << a.code;
        }
    }
    EXPECT_EQ(logos, 1);
    for (int code = 0; code < 42; ++code) EXPECT_TRUE(codes.count(code)) << "no area for key code " << code;
}

TEST_F(DefaultSkin, EveryPcKeyReachesOneAreaAndKeysDoNotOverlap) {
    // A keyboard value listed twice would make the later area unreachable.
    std::map<int, int> owner;
    for (const KeyArea& a : skin_->keyAreas) {
        for (int v : a.keys) {
            if (v < 0) continue;
            EXPECT_TRUE(owner.emplace(v, a.code).second)
                << "PC key " << v << " listed for " << owner[v] << " and " << a.code;
            const KeyArea* found = lookupKeyboard(*skin_, v % 1000, v >= 1000);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->code, a.code);
        }
    }
    // Clicks: the centre of each face key hits that key.
    for (const KeyArea& a : skin_->keyAreas) {
        if (a.code < 0 || a.code >= 42 || a.right < 0) continue;
        const KeyArea* hit = hitTest(*skin_, (a.left + a.right) / 2, (a.top + a.bottom) / 2);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->code, a.code);
    }
    EXPECT_EQ(lookupKeyboard(*skin_, '1', false)->code, 31);
    EXPECT_EQ(lookupKeyboard(*skin_, 0x61, false)->code, 31);  // numpad 1
    EXPECT_EQ(lookupKeyboard(*skin_, 0x0D, false)->code, 39);  // Enter is "="
    EXPECT_EQ(lookupKeyboard(*skin_, 0x1B, false)->code, 36);  // Escape is ON
    EXPECT_EQ(lookupKeyboard(*skin_, 0x08, false)->code, 16);  // Backspace
}

}  // namespace
