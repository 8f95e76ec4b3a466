/*
 * Reduces a Qt key event to a PcKeyStroke, and that to the number pcKeyValue gives. Named keys
 * come first; only a key without a virtual-key code there gets a character, taken from the event's
 * text, then the dead keys, then the key code. KeyReleaseMemory keeps the number from the press,
 * so a press and its release must go through the same object.
 */
#include "key_translation.h"

#include <QKeyEvent>

namespace {

struct NamedKey {
    int qtKey;
    int vk;
};

// clang-format off
// Keys that type no character.
constexpr NamedKey NAMED_KEYS[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, 0x0C},         {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},      {Qt::Key_Pause, 0x13},         {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_PageUp, 0x21},        {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},           {Qt::Key_Home, 0x24},          {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},            {Qt::Key_Right, 0x27},         {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},         {Qt::Key_Insert, 0x2D},        {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, 0x2F},          {Qt::Key_Meta, VK_LWIN},       {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},       {Qt::Key_ScrollLock, 0x91},
};

struct DeadKey {
    int qtKey;
    char32_t character;
};

// Dead keys type their accent only with the next key; alone they stand for
// the character they carry.
constexpr DeadKey DEAD_KEYS[] = {
    {Qt::Key_Dead_Circumflex, U'^'}, {Qt::Key_Dead_Grave, U'`'}, {Qt::Key_Dead_Tilde, U'~'},
};
// clang-format on

int namedVk(int qtKey) {
    // Both numberings run without gaps, so F5 becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const NamedKey& row : NAMED_KEYS)
        if (row.qtKey == qtKey) return row.vk;
    return 0;
}

// Rejects the control codes: below 0x20, 0x7F, and 0x80 to 0x9F.
bool printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

char32_t typedCharacter(const QKeyEvent& event) {
    // Counted in code points, so a character that takes two UTF-16 units still has size 1.
    const QList<uint> text = event.text().toUcs4();
    if (text.size() == 1 && printable(text.front())) return text.front();
    // Chords with Ctrl or Alt type a control character or nothing: the key
    // names the character (Qt names a character key by its code point).
    for (const DeadKey& row : DEAD_KEYS)
        if (row.qtKey == event.key()) return row.character;
    const int key = event.key();
    // Ctrl+A types U+0001, which is not printable, so its key code 0x41 gives 'A', a capital even
    // without Shift. Qt numbers its special keys from 0x01000000, beyond the limit here, so one
    // without a row above ends at 0.
    if (key > 0 && key < 0x110000 && printable(static_cast<char32_t>(key))) return static_cast<char32_t>(key);
    return 0;
}

}  // namespace

PcKeyStroke strokeOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    PcKeyStroke stroke;
    stroke.keypad = m.testFlag(Qt::KeypadModifier);
    stroke.shift = m.testFlag(Qt::ShiftModifier);
    stroke.ctrl = m.testFlag(Qt::ControlModifier);
    stroke.alt = m.testFlag(Qt::AltModifier);
    stroke.meta = m.testFlag(Qt::MetaModifier);
    stroke.namedKey = namedVk(event.key());
    if (stroke.namedKey == 0) stroke.character = typedCharacter(event);
    return stroke;
}

int keyValueOf(const QKeyEvent& event) { return pcKeyValue(strokeOf(event)); }

int KeyReleaseMemory::pressed(const QKeyEvent& event) {
    const int value = keyValueOf(event);
    // Zero means the event has no scan code; stored, all such keys would share one entry.
    if (event.nativeScanCode() != 0) byScanCode_.insert(event.nativeScanCode(), value);
    return value;
}

int KeyReleaseMemory::released(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) {
        const auto it = byScanCode_.constFind(event.nativeScanCode());
        if (it != byScanCode_.constEnd()) {
            const int value = *it;
            // The entry goes with the release, so a later release without a press is translated
            // from its own event.
            byScanCode_.erase(it);
            return value;
        }
    }
    return keyValueOf(event);
}
