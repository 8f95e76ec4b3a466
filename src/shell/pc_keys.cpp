#include "shell/pc_keys.h"

#include "shell/skin_file.h"

namespace {

struct UsKey {
    char32_t character;
    int value;  // virtual-key code, + KEY_SHIFT_OFFSET when typed with Shift
};

constexpr int S = KEY_SHIFT_OFFSET;

// clang-format off
// The US keyboard: the key that types each character that is neither a
// letter nor a digit, then the face's own signs, which some layouts type.
constexpr UsKey US_KEYS[] = {
    {U' ', 0x20},
    {U')', S + '0'},  {U'!', S + '1'},  {U'@', S + '2'},  {U'#', S + '3'},  {U'$', S + '4'},
    {U'%', S + '5'},  {U'^', S + '6'},  {U'&', S + '7'},  {U'*', S + '8'},  {U'(', S + '9'},
    {U';', 0xBA},     {U':', S + 0xBA}, {U'=', 0xBB},     {U'+', S + 0xBB}, {U',', 0xBC},
    {U'<', S + 0xBC}, {U'-', 0xBD},     {U'_', S + 0xBD}, {U'.', 0xBE},     {U'>', S + 0xBE},
    {U'/', 0xBF},     {U'?', S + 0xBF}, {U'`', 0xC0},     {U'~', S + 0xC0}, {U'[', 0xDB},
    {U'{', S + 0xDB}, {U'\\', 0xDC},    {U'|', S + 0xDC}, {U']', 0xDD},     {U'}', S + 0xDD},
    {U'\'', 0xDE},    {U'"', S + 0xDE},
    {U'\u00D7', S + '8'},  // ×
    {U'\u00F7', 0xBF},     // ÷
    {U'\u2212', 0xBD},     // − (minus sign)
};

// The numeric keypad's keys by the character they type; the decimal key
// types "." or "," as the layout wants.
constexpr UsKey KEYPAD_KEYS[] = {
    {U'*', 0x6A}, {U'+', 0x6B}, {U'-', 0x6D}, {U'.', 0x6E}, {U',', 0x6E}, {U'/', 0x6F},
};
// clang-format on

constexpr bool isModifierVk(int vk) {
    return isShiftVk(vk) || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_LWIN + 1;
}

constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool isLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

int usKeyOf(char32_t c) {
    if (isDigit(c)) return static_cast<int>(c);
    if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a' + U'A');
    if (c >= U'A' && c <= U'Z') return S + static_cast<int>(c);
    for (const UsKey& key : US_KEYS)
        if (key.character == c) return key.value;
    return 0;
}

char32_t usCharacterOf(int value) {
    for (const UsKey& key : US_KEYS)
        if (key.value == value && key.character < 0x80) return key.character;
    return 0;
}

int pcKeyValue(const PcKeyStroke& stroke) {
    const int chord =
        (stroke.ctrl ? KEY_MOD_CTRL : 0) | (stroke.alt ? KEY_MOD_ALT : 0) | (stroke.meta ? KEY_MOD_META : 0);
    const int held = (chord | (stroke.shift ? KEY_MOD_SHIFT : 0)) * S;
    if (stroke.namedKey != 0) return isModifierVk(stroke.namedKey) ? stroke.namedKey : stroke.namedKey + held;
    const char32_t c = stroke.character;
    if (c == 0) return 0;
    if (stroke.keypad) {
        if (isDigit(c)) return VK_NUMPAD0 + static_cast<int>(c - U'0') + held;
        for (const UsKey& key : KEYPAD_KEYS)
            if (key.character == c) return key.value + held;
    }
    // A letter is its key, with the Shift that was held (Caps Lock aside).
    if (isLetter(c)) return usKeyOf(c) % S + held;
    // Any other character is the US key that types it.
    const int us = usKeyOf(c);
    return us == 0 ? 0 : us + chord * S;
}
