// PC key strokes on US, German, French and UK layouts as the keyboard values
// skins list: a key that types a character is the US key that types the same
// character, whatever key and Shift the layout took for it.
#include <gtest/gtest.h>

#include "shell/pc_keys.h"

namespace {

constexpr int SHIFTED = 1000;

PcKeyStroke typed(char32_t c, bool shift = false) {
    PcKeyStroke s;
    s.character = c;
    s.shift = shift;
    return s;
}
PcKeyStroke keypad(char32_t c) {
    PcKeyStroke s = typed(c);
    s.keypad = true;
    return s;
}
PcKeyStroke named(int vk, bool shift = false) {
    PcKeyStroke s;
    s.namedKey = vk;
    s.shift = shift;
    return s;
}
PcKeyStroke chord(PcKeyStroke s, bool ctrl, bool alt = false, bool meta = false) {
    s.ctrl = ctrl;
    s.alt = alt;
    s.meta = meta;
    return s;
}

TEST(PcKeys, EachLayoutsCharactersAreTheUsKeysThatTypeThem) {
    struct Case {
        const char* where;
        PcKeyStroke stroke;
        int value;
    };
    // clang-format off
    const Case cases[] = {
        // US: Shift+= types "+", Shift+8 "*", Shift+9 "(", Shift+- "_".
        {"us +", typed(U'+', true), SHIFTED + 0xBB}, {"us =", typed(U'='), 0xBB},
        {"us *", typed(U'*', true), SHIFTED + '8'},  {"us (", typed(U'(', true), SHIFTED + '9'},
        {"us )", typed(U')', true), SHIFTED + '0'},  {"us _", typed(U'_', true), SHIFTED + 0xBD},
        {"us /", typed(U'/'), 0xBF},                 {"us %", typed(U'%', true), SHIFTED + '5'},
        {"us ^", typed(U'^', true), SHIFTED + '6'},  {"us !", typed(U'!', true), SHIFTED + '1'},
        // German: "+" has a key of its own, "*" is Shift on it, "/" is
        // Shift+7, "(" Shift+8, "=" Shift+0, "#" a key of its own.
        {"de +", typed(U'+'), SHIFTED + 0xBB},       {"de *", typed(U'*', true), SHIFTED + '8'},
        {"de /", typed(U'/', true), 0xBF},           {"de (", typed(U'(', true), SHIFTED + '9'},
        {"de )", typed(U')', true), SHIFTED + '0'},  {"de =", typed(U'=', true), 0xBB},
        {"de #", typed(U'#'), SHIFTED + '3'},        {"de -", typed(U'-'), 0xBD},
        {"de ,", typed(U','), 0xBC},                 {"de .", typed(U'.'), 0xBE},
        // French: digits take Shift; "(", "-", "*", "!" and "=" do not.
        {"fr 1", typed(U'1', true), '1'},            {"fr 5", typed(U'5', true), '5'},
        {"fr (", typed(U'('), SHIFTED + '9'},        {"fr -", typed(U'-'), 0xBD},
        {"fr *", typed(U'*'), SHIFTED + '8'},        {"fr !", typed(U'!'), SHIFTED + '1'},
        {"fr /", typed(U'/', true), 0xBF},           {"fr .", typed(U'.', true), 0xBE},
        {"fr &", typed(U'&'), SHIFTED + '7'},        {"fr é", typed(U'\u00E9'), 0},
        // UK: Shift+2 types '"', Shift+3 "£", "#" has a key of its own.
        {"uk \"", typed(U'"', true), SHIFTED + 0xDE}, {"uk £", typed(U'\u00A3', true), 0},
        {"uk #", typed(U'#'), SHIFTED + '3'},        {"uk @", typed(U'@', true), SHIFTED + '2'},
        // The face's own signs, where a layout types them.
        {"×", typed(U'\u00D7'), SHIFTED + '8'},      {"÷", typed(U'\u00F7'), 0xBF},
        {"−", typed(U'\u2212'), 0xBD},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(pcKeyValue(c.stroke), c.value) << c.where;
}

TEST(PcKeys, LettersKeypadAndKeysWithoutCharactersGoByTheKey) {
    struct Case {
        const char* what;
        PcKeyStroke stroke;
        int value;
    };
    // clang-format off
    const Case cases[] = {
        // A letter keeps the Shift that was held: Caps Lock changes nothing.
        {"e", typed(U'e'), 'E'},                        {"Shift+E", typed(U'E', true), SHIFTED + 'E'},
        {"Caps Lock E", typed(U'E'), 'E'},              {"Shift+Caps Lock e", typed(U'e', true), SHIFTED + 'E'},
        // The keypad is its own keys, whatever its decimal key types.
        {"keypad 7", keypad(U'7'), 0x67},               {"keypad +", keypad(U'+'), 0x6B},
        {"keypad *", keypad(U'*'), 0x6A},               {"keypad -", keypad(U'-'), 0x6D},
        {"keypad /", keypad(U'/'), 0x6F},               {"keypad .", keypad(U'.'), 0x6E},
        {"keypad ,", keypad(U','), 0x6E},
        // Keys that type nothing, with the Shift that was held.
        {"Enter", named(VK_RETURN), VK_RETURN},         {"Shift+Enter", named(VK_RETURN, true), SHIFTED + VK_RETURN},
        {"Shift+Escape", named(VK_ESCAPE, true), SHIFTED + VK_ESCAPE},
        {"F10", named(VK_F10), VK_F10},
        // Modifier keys on their own are their plain codes.
        {"Shift", named(VK_SHIFT, true), VK_SHIFT},     {"Ctrl", chord(named(VK_CONTROL), true), VK_CONTROL},
        // Chords with Ctrl, Alt and Meta carry them.
        {"Ctrl+C", chord(typed(U'c'), true), 2 * SHIFTED + 'C'},
        {"Ctrl+Shift+C", chord(typed(U'C', true), true), 3 * SHIFTED + 'C'},
        {"Alt+N", chord(typed(U'n'), false, true), 4 * SHIFTED + 'N'},
        {"Meta+V", chord(typed(U'v'), false, false, true), 8 * SHIFTED + 'V'},
        {"Ctrl++ (US)", chord(typed(U'+', true), true), 3 * SHIFTED + 0xBB},
        {"Ctrl+0", chord(typed(U'0'), true), 2 * SHIFTED + '0'},
        // Nothing typed, nothing named.
        {"nothing", PcKeyStroke{}, 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(pcKeyValue(c.stroke), c.value) << c.what;
}

TEST(PcKeys, TheUsTableReadsBothWays) {
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        const int value = usKeyOf(c);
        ASSERT_NE(value, 0) << char(c);
        const bool letterOrDigit = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        if (!letterOrDigit) {
            EXPECT_EQ(usCharacterOf(value), c) << char(c);
        }
    }
    EXPECT_EQ(usCharacterOf('8'), 0u) << "the key, not a character";
    EXPECT_EQ(usCharacterOf(SHIFTED + 0xDE), U'"');
}

}  // namespace
