// The window at every size: the zoom commands, the key areas and the LCD
// scaled with the face, the dragged edge, the remembered zoom and a start
// that fits the screen. CTest runs this program at device pixel ratios 1, 1.5
// and 2 on a 1920 x 1080 offscreen desktop.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QSettings>

#include "app_harness.h"
#include "core/core_host.h"
#include "core/key_codes.h"
#include "shell/face_geometry.h"

using namespace apptest;

namespace {

class ZoomTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        open();
    }

    // The centre of a key area scaled to the face, as a user aims at it.
    QPoint faceCentre(const KeyArea& a) const {
        const FaceRect r = FaceScale{dialog_->zoomPercent()}.keyArea(a);
        return QPoint(r.left + r.width / 2, r.top + r.height / 2);
    }

    const KeyArea& area(int code) const {
        for (const KeyArea& a : dialog_->skin().keyAreas)
            if (a.code == code) return a;
        throw std::runtime_error("no area");
    }

    void click(int code) { QTest::mouseClick(dialog_->face(), Qt::LeftButton, Qt::NoModifier, faceCentre(area(code))); }

    QSize faceSizeAt(int percent) const {
        const Skin& s = dialog_->skin();
        return QSize(s.width * percent / 100, s.height * percent / 100);
    }
};

QAction* viewAction(CCorvex_cDlg& d, const QString& text) {
    for (QAction* a : d.viewMenu()->actions())
        if (a->text().remove('&') == text) return a;
    ADD_FAILURE() << "no View item " << text.toStdString();
    return nullptr;
}

TEST_F(ZoomTest, ViewCommandsScalePictureLcdAndWindowTogether) {
    ASSERT_EQ(dialog_->zoomPercent(), 100) << "the whole face fits a 1080-pixel screen";
    const Skin& skin = dialog_->skin();
    viewAction(*dialog_, "Zoom In")->trigger();
    EXPECT_EQ(dialog_->zoomPercent(), 110);
    viewAction(*dialog_, "Zoom Out")->trigger();
    viewAction(*dialog_, "Zoom Out")->trigger();
    EXPECT_EQ(dialog_->zoomPercent(), 90);
    viewAction(*dialog_, "Actual Size")->trigger();
    EXPECT_EQ(dialog_->zoomPercent(), 100);

    for (int percent : {50, 150, 200, 400}) {
        dialog_->setZoom(percent);
        EXPECT_EQ(dialog_->face()->size(), faceSizeAt(percent)) << percent;
        EXPECT_EQ(dialog_->lcd()->geometry(), QRect(skin.lcdX * percent / 100, skin.lcdY * percent / 100,
                                                    skin.lcdWidth * percent / 100, skin.lcdHeight * percent / 100))
            << percent;
        EXPECT_EQ(dialog_->size().width(), dialog_->face()->width());
    }
    EXPECT_FALSE(viewAction(*dialog_, "Zoom In")->isEnabled()) << "400 % is the largest";
    dialog_->setZoom(20);
    EXPECT_EQ(dialog_->zoomPercent(), 50);
    EXPECT_FALSE(viewAction(*dialog_, "Zoom Out")->isEnabled()) << "50 % is the smallest";

    // The shortcuts: Ctrl+0, Ctrl++, Ctrl+- (no calculator key is typed).
    QTest::keyClick(dialog_.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(dialog_->zoomPercent(), 100);
    QTest::keyClick(dialog_.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(dialog_->zoomPercent(), 110);
    QTest::keyClick(dialog_.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(dialog_->zoomPercent(), 100);
    EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
    EXPECT_TRUE(dialog_->emulator().keyQueue().isEmpty());
}

TEST_F(ZoomTest, EveryKeyCentreHitsItsKeyAtEveryZoom) {
    for (int percent : {50, 67, 200, 400}) {
        dialog_->setZoom(percent);
        QSet<QRect> seen;
        for (const KeyArea& a : dialog_->skin().keyAreas) {
            const QRect rect(QPoint(a.left, a.top), QPoint(a.right, a.bottom));
            // Shifted functions share their key's area; chords lie off the face;
            // ON after Shift would end the program.
            if (a.code < 0 || a.code >= KEY_SHIFTED || a.left < 0 || a.code == KEY_ON || seen.contains(rect)) continue;
            seen.insert(rect);
            const QPoint centre = faceCentre(a);
            QTest::mousePress(dialog_->face(), Qt::LeftButton, Qt::NoModifier, centre);
            EXPECT_EQ(dialog_->emulator().pressedKeys().load(), std::uint64_t{1} << a.code)
                << "zoom " << percent << ", key " << a.code;
            QTest::mouseRelease(dialog_->face(), Qt::LeftButton, Qt::NoModifier, centre);
        }
    }
}

TEST_F(ZoomTest, ClicksAtTwiceTheSizeCompute) {
    dialog_->resize(dialog_->width() * 2, dialog_->face()->height() * 2 + dialog_->menuBar()->height());
    ASSERT_TRUE(waitUntil([&] { return dialog_->zoomPercent() == 200; }));
    for (int code : {KEY_1, KEY_PLUS, KEY_2, KEY_EQUALS}) click(code);
    EXPECT_TRUE(waitUntil([&] { return bottomText(dialog_->emulator()).rfind("3", 0) == 0; }));
}

TEST_F(ZoomTest, ADraggedEdgeKeepsTheFaceShape) {
    const int menu = dialog_->menuBar()->height();
    // Much taller than wide: the width decides, and the window snaps back to
    // the face's shape once the drag pauses.
    dialog_->resize(faceSizeAt(150).width(), faceSizeAt(300).height() + menu);
    ASSERT_TRUE(waitUntil([&] { return dialog_->face()->size() == faceSizeAt(150); }));
    EXPECT_EQ(dialog_->zoomPercent(), 150);
    EXPECT_EQ(dialog_->lcd()->width(), dialog_->skin().lcdWidth * 150 / 100);
    // Beyond the limits the window stops at them.
    dialog_->resize(10, 10);
    EXPECT_TRUE(waitUntil([&] { return dialog_->face()->size() == faceSizeAt(50); }));
}

// The composed LCD of a display with every drawn pixel lit (not those the
// skin copies from its picture), at the current zoom.
QImage busyLcd(CCorvex_cDlg& d) {
    const Skin& skin = d.skin();
    d.emulator().runExclusive([&skin](CalcState&) {
        for (int w = 0; w < LCD_WORDS; ++w) {
            std::uint64_t word = 0;
            for (int b = 0; b < 40; ++b)
                if (!skin.lcdPixels.shapes[std::size_t(40 * w + b)].isCopy) word |= std::uint64_t{1} << b;
            lcd_word_store(core_host().lcdImage(), w, word);
        }
    });
    d.lcd()->paintLcd(true);
    return d.lcd()->screenImage();
}

TEST_F(ZoomTest, TheLcdAtFourTimesIsDrawnSharpAtDevicePixels) {
    const QImage one = busyLcd(*dialog_);
    dialog_->setZoom(400);
    const QImage four = busyLcd(*dialog_);
    const qreal ratio = dialog_->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("ZENTRA_EXPECT_DPR")) {
        ASSERT_EQ(ratio, qEnvironmentVariable("ZENTRA_EXPECT_DPR").toDouble()) << "the HiDPI run has its ratio";
    }
    // How far (in 100 % device pixels) an edge may move when drawn finer:
    // one pixel, two where a skin pixel is not a whole number of them.
    const int reach = ratio == std::floor(ratio) ? 1 : 2;
    ASSERT_EQ(four.width(), qRound(one.width() / ratio * 4 * ratio));
    // No colour that the 100 % drawing lacks: nothing blurred or blended.
    QSet<QRgb> colours;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) colours.insert(one.pixel(x, y));
    EXPECT_LE(colours.size(), 3) << "background, segments and their outline";
    // Against the 100 % pixels enlarged by nearest neighbour: the same picture,
    // differing only along the edges of slanted shapes.
    long differ = 0, lit = 0;
    const QRgb back = one.pixel(0, 0);
    for (int y = 0; y < four.height(); ++y) {
        for (int x = 0; x < four.width(); ++x) {
            const QRgb p = four.pixel(x, y);
            ASSERT_TRUE(colours.contains(p)) << "a blended colour at " << x << "," << y;
            const int sx = std::min(x / 4, one.width() - 1), sy = std::min(y / 4, one.height() - 1);
            if (p != back) ++lit;
            if (p == one.pixel(sx, sy)) continue;
            ++differ;
            bool edge = false;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = std::clamp(sx + dx, 0, one.width() - 1),
                              ny = std::clamp(sy + dy, 0, one.height() - 1);
                    edge = edge || one.pixel(nx, ny) != one.pixel(sx, sy);
                }
            ASSERT_TRUE(edge) << "differs inside a shape at " << x << "," << y;
        }
    }
    const long total = long(four.width()) * four.height();
    EXPECT_GT(lit, total / 10) << "the display shows its pixels";
    EXPECT_LT(differ, total / 20) << differ << " of " << total;
}

// What the window shows (its backing store, as the screen gets it) is the
// skin picture over the window's colour, pixel for pixel, around the display.
TEST_F(ZoomTest, TheFaceShowsItsPicturePixelForPixel) {
    if (dialog_->devicePixelRatioF() != 1) GTEST_SKIP() << "compared at one device pixel per pixel";
    QTest::qWait(50);
    const QPoint origin = dialog_->face()->mapTo(dialog_.get(), QPoint(0, 0));
    const QImage shown =
        dialog_->screen()
            ->grabWindow(dialog_->winId(), origin.x(), origin.y(), dialog_->face()->width(), dialog_->face()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage picture(sourceSkins() + "/Zentra.png");
    ASSERT_EQ(shown.size(), picture.size());
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(dialog_->face()->palette().window().color());
    QPainter(&expected).drawImage(0, 0, picture);
    const QRect lcd = dialog_->lcd()->geometry();
    long differ = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (!lcd.contains(x, y) && shown.pixel(x, y) != expected.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
}

TEST_F(ZoomTest, ZoomIsRememberedAndAStartFitsTheScreen) {
    dialog_->setZoom(120);
    dialog_->move(100, 40);
    reopen();
    EXPECT_EQ(dialog_->zoomPercent(), 120);
    EXPECT_EQ(dialog_->pos(), QPoint(100, 40));
    EXPECT_EQ(QSettings("Quillmark", "Zentra").value("Zoom"), QVariant(QString("120")));

    // Left where no screen is, at a zoom too large for the screen: back on
    // it, at the largest zoom that shows the whole face.
    dialog_->setZoom(300);
    dialog_->move(5000, 4000);
    reopen();
    const QRect screen = dialog_->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog_->frameGeometry())) << "on the screen";
    EXPECT_LT(dialog_->zoomPercent(), 300);
    EXPECT_GT(dialog_->zoomPercent(), screen.height() * 100 / dialog_->skin().height - 20) << "not smaller than needed";
}

TEST_F(ZoomTest, HidingTheTitleBarLeavesTheFaceInPlaceAtAnyZoom) {
    dialog_->setZoom(150);
    const QPoint face = dialog_->face()->mapToGlobal(QPoint(0, 0));
    dialog_->setTitleBarHidden(true);
    EXPECT_EQ(dialog_->face()->mapToGlobal(QPoint(0, 0)), face);
    // The outline scaled with the face.
    EXPECT_EQ(dialog_->mask().boundingRect().width(), faceSizeAt(150).width());
    dialog_->setTitleBarHidden(false);
    EXPECT_EQ(dialog_->face()->mapToGlobal(QPoint(0, 0)), face);
}

}  // namespace
