// Qt's key events as the keyboard values that skin files name, on any
// keyboard layout, and the window settings read back as the registry reads
// them.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app_harness.h"
#include "core/key_codes.h"
#include "key_translation.h"
#include "shell/skin_file.h"
#include "window_settings.h"

namespace {

constexpr int SHIFTED = KEY_SHIFT_OFFSET;

TEST(VirtualKeys, QtKeysBecomeTheirUsKeyboardValues) {
    apptest::application();  // key events need the input devices of a running application
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int value;
    };
    // clang-format off
    const Case cases[] = {
        {Qt::Key_0, Qt::NoModifier, "0", 0x30},               {Qt::Key_9, Qt::NoModifier, "9", 0x39},
        {Qt::Key_0, Qt::KeypadModifier, "0", 0x60},           {Qt::Key_9, Qt::KeypadModifier, "9", 0x69},
        {Qt::Key_A, Qt::NoModifier, "a", 0x41},               {Qt::Key_Z, Qt::ShiftModifier, "Z", SHIFTED + 0x5A},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 0x6A},    {Qt::Key_Plus, Qt::KeypadModifier, "+", 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 0x6D},       {Qt::Key_Period, Qt::KeypadModifier, ".", 0x6E},
        {Qt::Key_Comma, Qt::KeypadModifier, ",", 0x6E},       {Qt::Key_Slash, Qt::KeypadModifier, "/", 0x6F},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 0x0D},      {Qt::Key_Return, Qt::NoModifier, "\r", 0x0D},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 0x08},      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 0x1B},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 0x09},            {Qt::Key_Backtab, Qt::ShiftModifier, "", SHIFTED + 0x09},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0x10},         {Qt::Key_F1, Qt::NoModifier, "", 0x70},
        {Qt::Key_F10, Qt::NoModifier, "", 0x79},              {Qt::Key_PageUp, Qt::NoModifier, "", 0x21},
        {Qt::Key_Delete, Qt::KeypadModifier, "", 0x2E},       {Qt::Key_Up, Qt::NoModifier, "", 0x26},
        // Characters: the US key that types them, with its Shift.
        {Qt::Key_Plus, Qt::ShiftModifier, "+", SHIFTED + 0xBB}, {Qt::Key_Equal, Qt::NoModifier, "=", 0xBB},
        {Qt::Key_Asterisk, Qt::ShiftModifier, "*", SHIFTED + '8'}, {Qt::Key_Exclam, Qt::ShiftModifier, "!", SHIFTED + '1'},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, "(", SHIFTED + '9'}, {Qt::Key_ParenRight, Qt::ShiftModifier, ")", SHIFTED + '0'},
        {Qt::Key_Percent, Qt::ShiftModifier, "%", SHIFTED + '5'}, {Qt::Key_Underscore, Qt::ShiftModifier, "_", SHIFTED + 0xBD},
        {Qt::Key_Minus, Qt::NoModifier, "-", 0xBD},           {Qt::Key_Slash, Qt::NoModifier, "/", 0xBF},
        {Qt::Key_Period, Qt::NoModifier, ".", 0xBE},          {Qt::Key_Comma, Qt::NoModifier, ",", 0xBC},
        // Chords type control characters or nothing: the key names the character.
        {Qt::Key_C, Qt::ControlModifier, "\x03", 2 * SHIFTED + 'C'}, {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "", 3 * SHIFTED + 0xBB},
        {Qt::Key_unknown, Qt::NoModifier, "", 0},             {Qt::Key_VolumeUp, Qt::NoModifier, "", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(keyValueOf(event), c.value) << std::hex << c.key;
    }
}

// The events X11 delivers for keys on German, French and UK layouts (key,
// modifiers and text as Qt reports them), through the default skin.
TEST(VirtualKeys, EveryLayoutTypesTheCalculatorKeyOfItsCharacter) {
    apptest::application();
    Skin skin;
    loadSkin(skin, "Zentra", {ZENTRA_SKINS_DIR});
    ASSERT_EQ(skin.error, 0);
    constexpr int NONE = -1;
    struct Case {
        const char* where;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    // clang-format off
    const Case cases[] = {
        {"de +", Qt::Key_Plus, none, "+", KEY_PLUS},             {"de *", Qt::Key_Asterisk, shift, "*", KEY_MULTIPLY},
        {"de /", Qt::Key_Slash, shift, "/", KEY_DIVIDE},         {"de (", Qt::Key_ParenLeft, shift, "(", KEY_OPEN},
        {"de )", Qt::Key_ParenRight, shift, ")", KEY_CLOSE},     {"de =", Qt::Key_Equal, shift, "=", KEY_EQUALS},
        {"de #", Qt::Key_NumberSign, none, "#", NONE},           {"de ^", Qt::Key_Dead_Circumflex, none, "", KEY_POWER},
        {"de %", Qt::Key_Percent, shift, "%", KEY_PERCENT},      {"de keypad ,", Qt::Key_Comma, Qt::KeypadModifier, ",", KEY_RADIX},
        {"fr 1", Qt::Key_1, shift, "1", KEY_1},                  {"fr 5", Qt::Key_5, shift, "5", KEY_5},
        {"fr (", Qt::Key_ParenLeft, none, "(", KEY_OPEN},        {"fr -", Qt::Key_Minus, none, "-", KEY_MINUS},
        {"fr !", Qt::Key_Exclam, none, "!", KEY_FACTORIAL},      {"fr *", Qt::Key_Asterisk, none, "*", KEY_MULTIPLY},
        {"fr /", Qt::Key_Slash, shift, "/", KEY_DIVIDE},         {"fr .", Qt::Key_Period, shift, ".", KEY_RADIX},
        {"fr &", Qt::Key_Ampersand, none, "&", NONE},            {"fr é", Qt::Key_Eacute, none, "\u00e9", NONE},
        {"uk #", Qt::Key_NumberSign, none, "#", NONE},           {"uk \"", Qt::Key_QuoteDbl, shift, "\"", NONE},
        {"uk £", Qt::Key_sterling, shift, "\u00a3", NONE},       {"uk +", Qt::Key_Plus, shift, "+", KEY_PLUS},
        // "E" is the exponent as the face's EEX and a pasted E are; eˣ is Shift+N.
        {"e", Qt::Key_E, none, "e", KEY_EEX},                    {"E", Qt::Key_E, shift, "E", KEY_EEX},
        {"Shift+N", Qt::Key_N, shift, "N", KEY_EXP},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        const KeyArea* area = lookupKeyboard(skin, keyValueOf(event), false);
        EXPECT_EQ(area != nullptr ? area->code : NONE, c.code) << c.where;
    }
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
