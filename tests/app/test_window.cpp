// The calculator window driven as a user drives it, on the offscreen
// platform: clicks, PC keys, the title bar, skins, Reset, and closing and
// starting again.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>

#include "app_harness.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "shell/lcd_composition.h"

using namespace apptest;

namespace {

class WindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        open();
    }

    QPoint centreOf(int code) const {
        for (const KeyArea& a : dialog_->skin().keyAreas)
            if (a.code == code) return QPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2);
        ADD_FAILURE() << "no key area for code " << code;
        return {};
    }

    void click(int code) { QTest::mouseClick(dialog_->face(), Qt::LeftButton, Qt::NoModifier, centreOf(code)); }

    // The number line as the calculator composed it, once it settles.
    bool showsNumber(const std::string& prefix) {
        return waitUntil([&] { return bottomText(dialog_->emulator()).rfind(prefix, 0) == 0; });
    }

    // Whether the painted LCD shows pixel p: the colour at the middle of its
    // first shape on the window's LCD surface.
    bool paintedLit(int p) {
        dialog_->lcd()->paintLcd();
        const auto& poly = dialog_->skin().lcdPixels.shapes[p].polygons.at(0);
        long x = 0, y = 0;
        for (const SkinPoint& pt : poly) {
            x += pt.x;
            y += pt.y;
        }
        const QImage& screen = dialog_->lcd()->screenImage();
        const qreal r = screen.devicePixelRatio();
        const QColor c = screen.pixelColor(int(x / long(poly.size()) * r), int(y / long(poly.size()) * r));
        const std::uint32_t fore = dialog_->skin().foreColour;
        return c == QColor(colourRed(fore), colourGreen(fore), colourBlue(fore));
    }
};

// Digit 1 on the number line's first position: the two right-hand segments.
constexpr int kPos0UpperRight = 88, kPos0LowerRight = 167, kPos0Top = 87;

TEST_F(WindowTest, ClickOnAKeyPressesItsCodeAndTheLcdShowsTheDigit) {
    const QPoint one = centreOf(KEY_1);
    QTest::mousePress(dialog_->face(), Qt::LeftButton, Qt::NoModifier, one);
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(KEY_1));
    EXPECT_EQ(dialog_->face()->inverted().size(), 1u) << "the held key is shown pressed";
    QTest::mouseRelease(dialog_->face(), Qt::LeftButton, Qt::NoModifier, one);
    EXPECT_FALSE(dialog_->emulator().pressedKeys().isHeld(KEY_1));
    EXPECT_TRUE(dialog_->face()->inverted().empty());

    ASSERT_TRUE(showsNumber("1"));
    EXPECT_TRUE(waitUntil([&] { return paintedLit(kPos0UpperRight) && paintedLit(kPos0LowerRight); }));
    EXPECT_FALSE(paintedLit(kPos0Top));

    click(KEY_PLUS);
    click(KEY_2);
    click(KEY_EQUALS);
    EXPECT_TRUE(showsNumber("3"));
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

TEST_F(WindowTest, ADoubleClickPressesTwiceAndLeavesTheKeyUp) {
    // The window system's order: press, release, double click, release.
    QWidget* face = dialog_->face();
    const QPoint seven = centreOf(KEY_7);
    sendMouse(face, QEvent::MouseButtonPress, seven, Qt::LeftButton);
    sendMouse(face, QEvent::MouseButtonRelease, seven, Qt::NoButton);
    sendMouse(face, QEvent::MouseButtonDblClick, seven, Qt::LeftButton);
    EXPECT_FALSE(dialog_->emulator().pressedKeys().isHeld(KEY_7)) << "pressed again, not held";
    EXPECT_EQ(dialog_->face()->inverted().size(), 1u) << "shown pressed until the button goes up";
    sendMouse(face, QEvent::MouseButtonRelease, seven, Qt::NoButton);
    EXPECT_TRUE(dialog_->face()->inverted().empty());
    EXPECT_TRUE(showsNumber("77"));
}

TEST_F(WindowTest, DraggingOffTheWindowReleasesTheKey) {
    QWidget* face = dialog_->face();
    sendMouse(face, QEvent::MouseButtonPress, centreOf(KEY_8), Qt::LeftButton);
    sendMouse(face, QEvent::MouseMove, centreOf(KEY_8) + QPoint(3, 0), Qt::LeftButton);
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(KEY_8));
    sendMouse(face, QEvent::MouseMove, QPoint(face->width() + 40, 300), Qt::LeftButton);
    EXPECT_FALSE(dialog_->emulator().pressedKeys().isHeld(KEY_8));
    EXPECT_TRUE(dialog_->face()->inverted().empty());
    EXPECT_EQ(dialog_->pressState(), CCorvex_cDlg::PRESS_NONE);
}

TEST_F(WindowTest, TheCopyImageIsTheDisplayThreeTimesOver) {
    dialog_->emulator().runExclusive([](CalcState&) {
        for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(core_host().lcdImage(), w, 0xFFFFFFFFFFull);
    });
    const QImage copy = dialog_->lcd()->renderCopyImage();
    const Skin& skin = dialog_->skin();
    ASSERT_EQ(copy.size(), QSize(skin.copyWidth, skin.copyHeight));
    const auto& top = skin.copyPixels.shapes[kPos0Top].polygons.at(0);
    const QPoint middle((top[0].x + top[3].x) / 2, (top[1].y + top[4].y) / 2);
    EXPECT_EQ(copy.pixelColor(middle),
              QColor(colourRed(skin.foreColour), colourGreen(skin.foreColour), colourBlue(skin.foreColour)));
    // The SHIFT indicator's enlarged label is copied from the picture.
    const PixelShape& shift = skin.copyPixels.shapes[39];
    ASSERT_TRUE(shift.isCopy);
    const QImage label = copy.copy(shift.copy.x, shift.copy.y, shift.copy.w, shift.copy.h);
    int dark = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) dark += qGray(label.pixel(x, y)) < 80;
    EXPECT_GT(dark, 100);
}

TEST_F(WindowTest, ClickOutsideEveryKeyPressesNothing) {
    QTest::mouseClick(dialog_->face(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 245));
    EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
    EXPECT_EQ(dialog_->pressState(), CCorvex_cDlg::PRESS_NONE);
    EXPECT_TRUE(dialog_->face()->inverted().empty());
}

TEST_F(WindowTest, PcKeysTypeASum) {
    QTest::keyClick(dialog_.get(), Qt::Key_1);
    QTest::keyClick(dialog_.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_2);
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    EXPECT_TRUE(showsNumber("3"));
    EXPECT_TRUE(waitUntil([&] { return paintedLit(kPos0Top); }));  // 3 has its top bar

    // The US keyboard's way: Shift+= types "+".
    QTest::keyClick(dialog_.get(), Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_4);
    QTest::keyClick(dialog_.get(), Qt::Key_Equal);
    EXPECT_TRUE(showsNumber("7"));

    // A German keyboard's: "+" without Shift, "/" with Shift (on the 7 key);
    // the characters count, not where the keys lie on a US keyboard.
    QTest::keyClick(dialog_.get(), Qt::Key_9);
    QTest::keyClick(dialog_.get(), Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_3);
    QTest::keyClick(dialog_.get(), Qt::Key_Slash, Qt::ShiftModifier);
    QTest::keyClick(dialog_.get(), Qt::Key_4);
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    EXPECT_TRUE(showsNumber("3"));
}

TEST_F(WindowTest, PcKeysHoldTheirCalculatorKey) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_7, Qt::KeypadModifier, KEY_7},
        {Qt::Key_Asterisk, Qt::KeypadModifier, KEY_MULTIPLY},
        {Qt::Key_Slash, Qt::NoModifier, KEY_DIVIDE},
        {Qt::Key_Minus, Qt::NoModifier, KEY_MINUS},
        {Qt::Key_Backspace, Qt::NoModifier, KEY_BACKSPACE},
        {Qt::Key_Escape, Qt::NoModifier, KEY_ON},
        {Qt::Key_Enter, Qt::KeypadModifier, KEY_EQUALS},
        {Qt::Key_Tab, Qt::NoModifier, KEY_SHIFT},
        {Qt::Key_Period, Qt::NoModifier, KEY_RADIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QTest::keyPress(dialog_.get(), c.key, c.modifiers);
        EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(c.code));
        EXPECT_EQ(dialog_->pressState(), CCorvex_cDlg::PRESS_KEYBOARD);
        QTest::keyRelease(dialog_.get(), c.key, c.modifiers);
        EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
        EXPECT_TRUE(dialog_->face()->inverted().empty());
    }
}

TEST_F(WindowTest, ShiftedPcKeysReachShiftedFunctionsAndShiftReleaseKeepsTheKey) {
    // Shift+S is SIN (61), shown on the 7 key.
    QTest::keyPress(dialog_.get(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(dialog_.get(), Qt::Key_S, Qt::ShiftModifier);
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(61));
    QTest::keyRelease(dialog_.get(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(61)) << "releasing Shift leaves the key down";
    QTest::keyRelease(dialog_.get(), Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
}

TEST_F(WindowTest, ASecondPcKeyReleasesTheFirstAndAutoRepeatPressesNothing) {
    dialog_->keyDown('1');
    dialog_->keyDown('1');  // auto-repeat
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(KEY_1));
    dialog_->keyDown('2');
    EXPECT_FALSE(dialog_->emulator().pressedKeys().isHeld(KEY_1));
    EXPECT_TRUE(dialog_->emulator().pressedKeys().isHeld(KEY_2));
    dialog_->keyUp('2');
    ASSERT_TRUE(showsNumber("12"));

    // While the keyboard holds a key the mouse presses nothing.
    dialog_->keyDown('3');
    click(KEY_5);
    EXPECT_FALSE(dialog_->emulator().pressedKeys().isHeld(KEY_5));
    dialog_->keyUp('3');
    EXPECT_TRUE(showsNumber("123"));
}

TEST_F(WindowTest, ALongTopLineScrollsAndAKeyedNumberBlinksUntilTheNextKey) {
    dialog_->emulator().runExclusive([](CalcState& state) {
        state_set_text(state.message, MESSAGE_SIZE, "A message far too long for the top line");
        display_refresh(state, true);
    });
    ASSERT_TRUE(waitUntil([&] { return dialog_->lcd()->scrolling(); }));
    dialog_->lcd()->paintLcd();
    const QImage first = dialog_->lcd()->screenImage().copy();
    EXPECT_TRUE(waitUntil([&] {
        dialog_->lcd()->paintLcd();
        return dialog_->lcd()->screenImage() != first;
    })) << "the text moves on";

    QTest::keyClick(dialog_.get(), Qt::Key_5);
    EXPECT_TRUE(waitUntil([&] { return dialog_->lcd()->blinking(); }));
    EXPECT_TRUE(waitUntil([&] { return !dialog_->lcd()->scrolling(); })) << "no scrolling while keying";
    dialog_->keyDown('6');
    EXPECT_FALSE(dialog_->lcd()->blinking()) << "a key press stops the blinking";
    dialog_->keyUp('6');
}

TEST_F(WindowTest, TitleBarHidesToTheOutlineAndComesBack) {
    QAction* hide = dialog_->contextHideTitlebar();
    hide->trigger();
    EXPECT_TRUE(dialog_->titleBarHidden());
    EXPECT_TRUE(dialog_->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog_->isVisible());
    // The mask is the skin's outline below the menu bar.
    const QRect mask = dialog_->mask().boundingRect();
    EXPECT_EQ(mask.width(), dialog_->skin().width);
    EXPECT_EQ(mask.top(), dialog_->face()->geometry().top());
    EXPECT_FALSE(dialog_->mask().contains(QPoint(1, dialog_->face()->geometry().top() + 1)))
        << "the rounded corner is cut off";

    hide->trigger();
    EXPECT_FALSE(dialog_->titleBarHidden());
    EXPECT_FALSE(dialog_->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog_->mask().isEmpty());
    EXPECT_TRUE(dialog_->isVisible());

    // From the menu bar the toggle explains how to get the title bar back.
    QString text;
    watchdog_->expect(pressButton(QMessageBox::Ok, &text));
    dialog_->findCommand(32811)->trigger();
    EXPECT_TRUE(dialog_->titleBarHidden());
    EXPECT_TRUE(text.startsWith("Right click on the Kv logo"));
}

TEST_F(WindowTest, SkinsMenuSwitchesSkins) {
    // A second skin: the same face, its keys moved 100 pixels down.
    QFile base(folder_ + "/skins/Zentra.skin");
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(base.readAll());
    text.replace("size=420, 770", "size=420, 870");
    QFile tall(folder_ + "/skins/Tall.skin");
    ASSERT_TRUE(tall.open(QIODevice::WriteOnly));
    tall.write(text.toUtf8());
    tall.close();

    dialog_->fillSkinsMenu(dialog_->skinsMenu());
    const QList<QAction*> items = dialog_->skinsMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    // Listed by name; commands from 65535 down in the order found.
    EXPECT_EQ(items[0]->text(), "Tall");
    EXPECT_EQ(items[0]->data().toInt(), 65535);
    EXPECT_EQ(items[1]->text(), "Zentra");
    EXPECT_TRUE(items[1]->isChecked());

    items[0]->trigger();
    ASSERT_TRUE(waitUntil([&] { return dialog_->skin().name == "Tall"; }));
    EXPECT_EQ(dialog_->face()->height(), 870);
    const QList<QAction*> after = dialog_->skinsMenu()->actions();
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0]->isChecked());
    EXPECT_FALSE(after[1]->isChecked());

    // A broken skin is reported and changes nothing on the window.
    QFile broken(folder_ + "/skins/Broken.skin");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("size=10, 10\nbogus=1\n");
    broken.close();
    QString message;
    watchdog_->expect(pressButton(QMessageBox::Ok, &message));
    EXPECT_FALSE(dialog_->applySkin("Broken"));
    EXPECT_EQ(message, "Error while loading skin (32)");
    EXPECT_EQ(dialog_->face()->height(), 870);
}

TEST_F(WindowTest, ResetAsksFirstAndThenClearsTheCalculator) {
    QTest::keyClick(dialog_.get(), Qt::Key_5);
    ASSERT_TRUE(showsNumber("5"));

    QString question;
    watchdog_->expect(pressButton(QMessageBox::No, &question));
    dialog_->resetCommand();
    EXPECT_EQ(question, "Are you sure that you want to reset the calculator?");
    EXPECT_TRUE(showsNumber("5"));

    watchdog_->expect(pressButton(QMessageBox::Yes));
    dialog_->resetCommand();
    EXPECT_EQ(topText(dialog_->emulator()), "All Reset");
    EXPECT_FALSE(flag_test(dialog_->emulator().state(), FLAG_HOSTED)) << "only start-up sets it";
    EXPECT_TRUE(showsNumber("0"));
}

TEST_F(WindowTest, ClosingKeepsTheCalculatorAndTheWindowSettings) {
    QTest::keyClick(dialog_.get(), Qt::Key_4);
    QTest::keyClick(dialog_.get(), Qt::Key_2);
    QTest::keyClick(dialog_.get(), Qt::Key_Return);
    ASSERT_TRUE(showsNumber("42"));
    dialog_->setTitleBarHidden(true);
    dialog_->move(120, 80);
    const QPoint where = dialog_->pos();
    dialog_->close();

    QFile state(folder_ + "/ZentraState.bin");
    EXPECT_EQ(state.size(), 2048);
    QSettings settings("Quillmark", "Zentra");
    EXPECT_EQ(settings.value("Titlebar"), QVariant(QString("1"))) << "written as a string";
    EXPECT_EQ(settings.value("Skin"), QVariant(QString("Zentra")));
    EXPECT_EQ(settings.value("left"), QVariant(QString::number(where.x())));
    EXPECT_EQ(settings.value("top"), QVariant(QString::number(where.y())));

    reopen();
    EXPECT_TRUE(showsNumber("42"));
    EXPECT_TRUE(dialog_->titleBarHidden());
    EXPECT_EQ(dialog_->pos(), where);
    EXPECT_TRUE(flag_test(dialog_->emulator().state(), FLAG_HOSTED));
}

TEST_F(WindowTest, SettingsAreReadOnlyWithAStateFile) {
    dialog_->close();
    dialog_.reset();
    QFile::remove(folder_ + "/ZentraState.bin");
    QSettings("Quillmark", "Zentra").setValue("Titlebar", 1);  // a number, as another program may write it
    open();
    EXPECT_FALSE(dialog_->titleBarHidden()) << "no state file: the settings are not read";

    dialog_->close();  // writes both
    dialog_.reset();
    QSettings("Quillmark", "Zentra").setValue("Titlebar", 2);
    open();
    EXPECT_TRUE(dialog_->titleBarHidden()) << "any non-zero value hides it";
}

TEST_F(WindowTest, ShiftThenOnSwitchesTheEmulatorOff) {
    click(KEY_SHIFT);
    ASSERT_TRUE(waitUntil([&] { return flag_test(dialog_->emulator().state(), FLAG_SHIFT); }));
    click(KEY_ON);
    EXPECT_TRUE(waitUntil([&] { return !dialog_->isVisible(); }));
    EXPECT_TRUE(QFile::exists(folder_ + "/ZentraState.bin"));
}

TEST_F(WindowTest, RightClickOnTheLogoInvertsIt) {
    const KeyArea& logo = dialog_->skin().keyAreas.front();
    ASSERT_EQ(logo.code, KEY_LOGO);
    QTest::mousePress(dialog_->face(), Qt::RightButton, Qt::NoModifier, QPoint(logo.left + 5, logo.top + 5));
    EXPECT_EQ(dialog_->face()->inverted().size(), 1u);
    EXPECT_EQ(dialog_->emulator().pressedKeys().load(), 0u);
    // (Releasing it opens the context menu, a blocking popup: not here.)
}

}  // namespace
