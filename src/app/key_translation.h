#pragma once
// Qt's key events as the keyboard values skin files name (shell/pc_keys.h):
// a key that types a character by that character, as the user's layout typed
// it; the keypad and the keys that type nothing by the key.
#include <QHash>

#include "shell/pc_keys.h"

class QKeyEvent;

// What the event typed, for pcKeyValue.
PcKeyStroke strokeOf(const QKeyEvent& event);
// The event's keyboard value: pcKeyValue (strokeOf (event)); 0 for none.
int keyValueOf(const QKeyEvent& event);

// A key's release can arrive as another key than its press (Shift released
// first turns '!' back into '1'; NumLock toggled turns keypad '.' into
// Delete). The value chosen at the press is remembered by the layout-free
// scan code and used again at its release.
class KeyReleaseMemory {
public:
    int pressed(const QKeyEvent& event);  // the key's value, remembered
    int released(const QKeyEvent& event);  // the value its press had

private:
    QHash<quint32, int> byScanCode_;
};
