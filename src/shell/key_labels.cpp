/*
 * Turns key codes and PC key values into the text shown for a calculator key. Two lookups feed it:
 * a calculator code indexes a table of function names, and a PC key value is split into a virtual
 * key and modifier bits, then spelled out. faceKeys gathers the PC keys of each key on a skin's
 * face, and keyTooltip joins both kinds of name into one text. An empty string means "no name"
 * throughout, and callers here leave such parts out.
 */
#include "shell/key_labels.h"

#include <array>

#include "core/key_codes.h"

namespace {

// Codes 0..41, the face's keys unshifted, then 42..83 the same keys shifted.
// clang-format off
constexpr std::array<const char*, 84> FUNCTION_NAMES = {
    "N", "I/YR", "PV", "PMT", "FV", "Amort",
    "CashFL", "IRR", "NPV", "Bond", "Percent", "RCL",
    "INPUT", "Open parenthesis, roll down", "Close parenthesis, swap", "Change sign", "Backspace", "",
    "Up", "7", "8", "9", "Divide", "",
    "Down", "4", "5", "6", "Multiply", "",
    "Shift", "1", "2", "3", "Minus", "",
    "ON/CE", "0", "Decimal point", "Equals", "Plus", "",
    "N times P/YR", "IConv", "Begin", "P/YR", "End", "Depr",
    "Data", "Stats", "BrkEven", "Date", "%Calc", "STO",
    "Memory", "Mode", "Macro", "EEX", "Reset", "Go to",
    "Insert", "Sin", "Cos", "Tan", "Math", "",
    "Del", "Ln", "e to the x", "x squared", "Square root", "",
    "", "Rand", "Factorial", "y to the x", "1/x", "",
    "Off", "nPr", "nCr", "Ans", "RND", "",
};

struct VkName {
    int vk;
    const char* name;
};

constexpr VkName VK_NAMES[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},    {0x0D, "Enter"},  {0x1B, "Esc"},   {0x20, "Space"},
    {0x21, "PgUp"},      {0x22, "PgDn"},   {0x23, "End"},    {0x24, "Home"},  {0x25, "Left"},
    {0x26, "Up"},        {0x27, "Right"},  {0x28, "Down"},   {0x2D, "Ins"},   {0x2E, "Del"},
    {0x6A, "Num *"},     {0x6B, "Num +"},  {0x6D, "Num -"},  {0x6E, "Num ."}, {0x6F, "Num /"},
};

// The character a US key types (with Shift when value has it), as its name.
std::string usCharacterName(int value) {
    const char32_t c = usCharacterOf(value);
    return c != 0 && c != U' ' ? std::string(1, static_cast<char>(c)) : std::string();
}

// The fixed ranges and the table come before the US character, so 0x65 gives "Num 5" and 0x87
// gives "F24" (0x87 - 0x70 + 1).
std::string plainName(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    if (vk >= 0x60 && vk <= 0x69) return "Num " + std::string(1, static_cast<char>('0' + vk - 0x60));
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    for (const VkName& row : VK_NAMES)
        if (row.vk == vk) return row.name;
    return usCharacterName(vk);
}

bool onFace(const KeyArea& area) { return area.left >= 0 && area.top >= 0; }

// Negative entries are empty slots and are skipped; a value listed by two areas is added twice.
void addKeys(std::vector<int>& to, const KeyArea& area) {
    for (int i = 0; i < area.keyCount && i < KEY_AREA_KEYS; ++i)
        if (area.keys[static_cast<std::size_t>(i)] >= 0) to.push_back(area.keys[static_cast<std::size_t>(i)]);
}

}  // namespace

std::string keyFunctionName(int code) {
    if (code < 0 || code >= static_cast<int>(FUNCTION_NAMES.size())) return {};
    return FUNCTION_NAMES[static_cast<std::size_t>(code)];
}

std::string pcKeyName(int value) {
    if (value < 0 || value >= 16 * KEY_SHIFT_OFFSET) return {};
    const int vk = value % KEY_SHIFT_OFFSET;
    const int modifiers = value / KEY_SHIFT_OFFSET;
    // Shift alone is shown as the character it types, if there is one; with a further modifier, or
    // no such character, the prefixes below spell it out.
    if (modifiers == KEY_MOD_SHIFT) {
        const std::string typed = usCharacterName(value);
        if (!typed.empty()) return typed;
    }
    std::string name = plainName(vk);
    if (name.empty()) return {};
    // Each prefix goes in front of the last, so all four read "Meta+Ctrl+Alt+Shift+" before the
    // key.
    if (modifiers & KEY_MOD_SHIFT) name = "Shift+" + name;
    if (modifiers & KEY_MOD_ALT) name = "Alt+" + name;
    if (modifiers & KEY_MOD_CTRL) name = "Ctrl+" + name;
    if (modifiers & KEY_MOD_META) name = "Meta+" + name;
    return name;
}

// The result points into skin.keyAreas, so the skin must outlive it and its areas must stay put.
std::vector<FaceKey> faceKeys(const Skin& skin) {
    std::vector<FaceKey> keys;
    for (const KeyArea& area : skin.keyAreas) {
        // Only unshifted codes with a place on the face start an entry; the first such area of a
        // code supplies its position.
        if (area.code < 0 || area.code >= KEY_SHIFTED || !onFace(area)) continue;
        bool seen = false;
        for (const FaceKey& k : keys) seen = seen || k.code == area.code;
        if (seen) continue;
        FaceKey key;
        key.area = &area;
        key.code = area.code;
        // This pass takes in areas off the face too, so PC keys assigned there still reach the
        // visible key.
        for (const KeyArea& other : skin.keyAreas) {
            if (other.code == area.code) addKeys(key.pcKeys, other);
            if (other.code == area.code + KEY_SHIFTED) addKeys(key.shiftedPcKeys, other);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

std::string pcKeyList(const std::vector<int>& values) {
    std::string list;
    for (int v : values) {
        const std::string name = pcKeyName(v);
        if (name.empty()) continue;
        if (!list.empty()) list += "  ";
        list += name;
    }
    return list;
}

std::string keyTooltip(const FaceKey& key) {
    std::string text = keyFunctionName(key.code);
    const std::string shifted = keyFunctionName(key.code + KEY_SHIFTED);
    if (!shifted.empty()) text += "\nShifted: " + shifted;
    const std::string keys = pcKeyList(key.pcKeys);
    if (!keys.empty()) text += "\nPC keys: " + keys;
    const std::string shiftedKeys = pcKeyList(key.shiftedPcKeys);
    if (!shiftedKeys.empty()) text += "\nPC keys for " + shifted + ": " + shiftedKeys;
    return text;
}
