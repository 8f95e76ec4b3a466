#pragma once
// Skin files name PC keys by their Windows virtual-key codes, so one skin
// serves every platform. Here Qt's key events become those codes.
#include <QHash>

class QKeyEvent;

constexpr int VK_SHIFT = 0x10;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;

inline bool isShiftVk(int vk) { return vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT; }

// The virtual-key code of a Qt key (with its modifiers: the keypad matters),
// as the key would report it on a US keyboard under Windows; 0 for keys that
// have none. Characters typed with Shift map to their unshifted key
// (Qt::Key_Exclam is the '1' key, 0x31).
int virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// A key's release can arrive as another key than its press (Shift released
// first turns '!' back into '1'; NumLock toggled turns keypad '.' into
// Delete). The code chosen at the press is remembered by the layout-free
// scan code and used again at its release.
class KeyReleaseMemory {
public:
    int pressed(const QKeyEvent& event);  // the key's code, remembered
    int released(const QKeyEvent& event);  // the code its press had

private:
    QHash<quint32, int> byScanCode_;
};
