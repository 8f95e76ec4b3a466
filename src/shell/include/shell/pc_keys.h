#pragma once
// PC keys as skins name them. A skin lists the PC keys of each key area as
// Windows virtual-key codes as they lie on a US keyboard, plus 1000 for the
// form typed with Shift (and 2000, 4000, 8000 with Ctrl, Alt, Meta). A key struck on any keyboard layout is named the
// way a US keyboard would type the same thing: a key that types a character becomes the US key (and Shift) that types
// that character, so "+" is Shift+= and "/" is the / key on every layout, and a German "Shift+7" that types "/"
// divides. Letters keep the Shift that was held; the digit characters are the digit keys whatever Shift did to type
// them; the numeric keypad and the keys that type no character (Enter, Escape, the arrows, F1...) are named by the key.
#include <cstdint>

// A keyboard value is a virtual-key code plus 1000 times its modifiers:
// Shift 1 (the skin's +1000), Ctrl 2, Alt 4, Meta 8. A skin binds a key typed
// with Ctrl, Alt or Meta by listing that value; without one such a key is not
// a calculator key but a command of the window.
constexpr int KEY_MOD_SHIFT = 1;
constexpr int KEY_MOD_CTRL = 2;
constexpr int KEY_MOD_ALT = 4;
constexpr int KEY_MOD_META = 8;

// What one PC key stroke typed, with nothing of the toolkit that saw it.
struct PcKeyStroke {
    char32_t character = 0;  // the character the layout typed; 0 when none
    int namedKey = 0;  // virtual-key code of a key that types no character
    bool keypad = false;  // a key of the numeric keypad
    bool shift = false;  // Shift held
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// Virtual-key codes the window itself needs.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_F1 = 0x70;
constexpr int VK_F10 = 0x79;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;

constexpr bool isShiftVk(int vk) { return vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT; }

// The skin keyboard value of a stroke (virtual-key code + 1000 x modifiers);
// 0 when the stroke names no key (a character no US key types). The Shift,
// Ctrl, Alt and Meta keys on their own are their plain codes.
int pcKeyValue(const PcKeyStroke& stroke);

// The US key that types character c: its virtual-key code plus 1000 when it
// takes Shift; 0 for a character no US key types.
int usKeyOf(char32_t c);

// The character the US key value (virtual-key code, + 1000 with Shift) types;
// 0 for a key that types none (letters and digits included).
char32_t usCharacterOf(int value);
