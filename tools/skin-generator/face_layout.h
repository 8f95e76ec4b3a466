#pragma once
// Where everything sits on the Zentra face, in logical pixels (the skin's
// client coordinates). One table of keys, one of PC shortcuts, one of the
// indicator labels: the painter and the skin writer both read them, so the
// picture and the key areas can never disagree.
#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

namespace face {

constexpr int kWidth = 420;
constexpr int kHeight = 770;
constexpr int kCornerRadius = 34;  // of the body outline
constexpr QRect kLcd{30, 86, 360, 124};  // the LCD control's rectangle
constexpr QRect kBezel{16, 70, 388, 156};  // dark frame around the glass
constexpr QRect kLogo{28, 18, 160, 44};  // "Zentra": right click opens the menu
constexpr QRect kSolar{268, 26, 124, 28};
constexpr int kCopyScale = 3;  // copy image: three times the LCD

// LCD colours as the skin stores them (0x00BBGGRR).
constexpr unsigned kLcdFore = 0x1E2419;
constexpr unsigned kLcdBack = 0x9FB5A7;
QColor lcdFore();
QColor lcdBack();

enum class KeyStyle { Finance, Function, Digit, Operator, Shift };

struct Key {
    int code;  // unshifted KeyCode 0..41
    QString label;  // on the key
    QString shifted;  // above the key, in the shift colour ("" for none)
    KeyStyle style;
    std::vector<int> pcKeys;  // Windows virtual-key codes, +1000 typed with Shift
};

// A PC shortcut for a code that is not a key's own: a shifted function, an
// extra spelling, or a chord. It reuses the rectangle of key `onKey` (so the
// key is shown pressed), or of nothing when onKey is -1 (chords).
struct Shortcut {
    int code;
    int onKey;
    std::vector<int> pcKeys;
    QString what;  // for the README's table
};

struct Indicator {
    int number;  // the core's indicator number (IND_*)
    QString label;
};

const std::vector<Key>& keys();  // the 37 keys, codes 0..40 minus the chords
const std::vector<Shortcut>& shortcuts();
const std::vector<Indicator>& indicators();  // in their order along the LCD

QRect keyRect(int code);  // the key's face, the area that presses it
QRect shiftedLabelRect(int code);  // band above the key

// Indicator label boxes in LCD coordinates: where each label shows, and
// where its enlarged copy-image artwork is parked under the LCD glass.
QRect indicatorBox(int index);
QRect indicatorCopyArt(int index);

}  // namespace face
