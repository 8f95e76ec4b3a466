// Qt's keys as the Windows virtual-key codes that skin files name, and the
// window settings read back as the registry reads them.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app_harness.h"
#include "key_translation.h"
#include "window_settings.h"

namespace {

TEST(VirtualKeys, QtKeysBecomeTheirUsKeyboardCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_0, Qt::NoModifier, 0x30},
        {Qt::Key_9, Qt::NoModifier, 0x39},
        {Qt::Key_0, Qt::KeypadModifier, 0x60},
        {Qt::Key_9, Qt::KeypadModifier, 0x69},
        {Qt::Key_A, Qt::NoModifier, 0x41},
        {Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        {Qt::Key_Period, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Comma, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_Return, Qt::NoModifier, 0x0D},
        {Qt::Key_Backspace, Qt::NoModifier, 0x08},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B},
        {Qt::Key_Tab, Qt::NoModifier, 0x09},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {Qt::Key_Shift, Qt::ShiftModifier, 0x10},
        {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_F10, Qt::NoModifier, 0x79},
        {Qt::Key_PageUp, Qt::NoModifier, 0x21},
        {Qt::Key_Delete, Qt::KeypadModifier, 0x2E},
        {Qt::Key_Up, Qt::NoModifier, 0x26},
        // Shifted characters: the key that types them.
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
        {Qt::Key_Equal, Qt::NoModifier, 0xBB},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_Percent, Qt::ShiftModifier, '5'},
        {Qt::Key_Underscore, Qt::ShiftModifier, 0xBD},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_Slash, Qt::NoModifier, 0xBF},
        {Qt::Key_Period, Qt::NoModifier, 0xBE},
        {Qt::Key_Comma, Qt::NoModifier, 0xBC},
        {Qt::Key_unknown, Qt::NoModifier, 0},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyFor(c.key, c.modifiers), c.vk) << std::hex << c.key;
}

TEST(VirtualKeys, AReleaseUsesTheCodeOfItsPress) {
    // Shift+1 pressed ("!"), Shift let go, then the key: it comes up as "1"
    // with the same scan code, and keypad "." comes up as Delete after NumLock.
    apptest::application();  // key events need the input devices of a running application
    KeyReleaseMemory memory;
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, 91, 0, 0);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::KeypadModifier, 91, 0, 0);
    EXPECT_EQ(memory.pressed(press), 0x6E);
    EXPECT_EQ(memory.released(release), 0x6E);
    EXPECT_EQ(memory.released(release), 0x2E) << "forgotten once released";
    const QKeyEvent noScan(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier);
    EXPECT_EQ(memory.released(noScan), '1');
}

TEST(WindowSettingsValues, IntegersAreReadAsTheRegistryReadsThem) {
    struct Case {
        QVariant value;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {QVariant(), std::nullopt},
        {QString("120"), 120},
        {QString("-50000"), -50000},
        {QString("1234567"), 1234567},
        {QString("12345678"), std::nullopt},  // does not fit the 8-byte buffer
        {QString("12ab"), 12},
        {QString("ab"), 0},
        {QString(""), 0},
        {QVariant(2), 2},  // a number, as another program may write it
        {QString(" 7"), 7},
    };
    for (const Case& c : cases) EXPECT_EQ(settingInteger(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(WindowSettingsValues, AFarLeftOrTopPositionComesBack) {
    EXPECT_EQ(clampSavedPosition(QPoint(-50000, 10), 300, 500), QPoint(0, 10));
    EXPECT_EQ(clampSavedPosition(QPoint(-300, -500), 300, 500), QPoint(-300, -500));
    EXPECT_EQ(clampSavedPosition(QPoint(-301, -501), 300, 500), QPoint(0, 0));
    EXPECT_EQ(clampSavedPosition(QPoint(5000, 4000), 300, 500), QPoint(5000, 4000)) << "no upper bound";
}

}  // namespace
