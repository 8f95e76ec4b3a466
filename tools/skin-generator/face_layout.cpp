/*
 * Holds the key, shortcut and indicator tables and turns a key code or an indicator position into
 * rectangles on the face. A key code is a grid position, six codes to a row, so keyRect needs no
 * stored coordinates, and shiftedLabelRect builds on its result. An indicator's place comes from
 * its position in the table, which indicatorBox and indicatorCopyArt take as their index. The
 * tables are function-local statics, built on first use and handed out by const reference.
 */
#include "face_layout.h"

#include "core/display.h"

namespace face {
namespace {

// Windows virtual-key codes: the skin file's vocabulary on every platform.
constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B;
constexpr int VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_UP = 0x26, VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D, VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F;
constexpr int VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F9 = 0x78;
constexpr int VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF;
constexpr int SHIFTED = 1000;  // the skin's mark for "typed with Shift held"

// Virtual-key codes of digits and letters equal their ASCII codes, so the tables can also write
// 'N' directly. shifted(digitKey(5)) is 1000 + 53 = 1053, the % key.
constexpr int digitKey(int d) { return '0' + d; }
// d must stay within 0..9: 10 would give 0x6A, which is VK_MULTIPLY.
constexpr int numpad(int d) { return VK_NUMPAD0 + d; }
constexpr int shifted(int vk) { return SHIFTED + vk; }

// First layout row of the five-key part starts at code 12; rows 0 and 1
// have six narrower keys.
constexpr int kRowTop0 = 250;
constexpr int kRowPitch = 70;
constexpr int kLabelBand = 16;

}  // namespace

// Red is the lowest byte: 0x1E2419 gives red 0x19, green 0x24 and blue 0x1E.
QColor lcdFore() { return QColor(kLcdFore & 0xFF, (kLcdFore >> 8) & 0xFF, (kLcdFore >> 16) & 0xFF); }
QColor lcdBack() { return QColor(kLcdBack & 0xFF, (kLcdBack >> 8) & 0xFF, (kLcdBack >> 16) & 0xFF); }

const std::vector<Key>& keys() {
    using S = KeyStyle;
    // Codes 17, 23, 29 and 35 have no key, so from code 18 on an entry's index is smaller than its
    // code: find a key by its code field, not by index. An empty last list, as for IRR, means no
    // PC key.
    static const std::vector<Key> table = {
        {0, "N", "×P/YR", S::Finance, {'N'}},
        {1, "I/YR", "ICONV", S::Finance, {'I'}},
        {2, "PV", "BEG", S::Finance, {'V'}},
        {3, "PMT", "P/YR", S::Finance, {'M'}},
        {4, "FV", "END", S::Finance, {'F'}},
        {5, "AMORT", "DEPR", S::Finance, {'A'}},
        {6, "CFj", "DATA", S::Finance, {'C'}},
        {7, "IRR", "STATS", S::Finance, {}},
        {8, "NPV", "BRKEVN", S::Finance, {'P'}},
        {9, "BOND", "DATE", S::Finance, {'B'}},
        {10, "%", "%CALC", S::Finance, {shifted(digitKey(5))}},
        {11, "RCL", "STO", S::Finance, {'R'}},
        {12, "INPUT", "MEMORY", S::Function, {shifted(VK_RETURN)}},
        {13, "( R↓", "MODE", S::Function, {shifted(digitKey(9))}},
        {14, ") x↔y", "MACRO", S::Function, {shifted(digitKey(0)), 'X'}},
        {15, "+/−", "EEX", S::Function, {shifted(VK_OEM_MINUS), VK_F9}},
        {16, "←", "RESET", S::Function, {VK_BACK}},
        {18, "▲", "INS", S::Function, {VK_UP}},
        {19, "7", "SIN", S::Digit, {digitKey(7), numpad(7)}},
        {20, "8", "COS", S::Digit, {digitKey(8), numpad(8)}},
        {21, "9", "TAN", S::Digit, {digitKey(9), numpad(9)}},
        {22, "÷", "MATH", S::Operator, {VK_DIVIDE, VK_OEM_2}},
        {24, "▼", "DEL", S::Function, {VK_DOWN}},
        {25, "4", "LN", S::Digit, {digitKey(4), numpad(4)}},
        {26, "5", "eˣ", S::Digit, {digitKey(5), numpad(5)}},
        {27, "6", "x²", S::Digit, {digitKey(6), numpad(6)}},
        {28, "×", "√x", S::Operator, {VK_MULTIPLY, shifted(digitKey(8))}},
        {30, "SHIFT", "", S::Shift, {VK_TAB}},
        {31, "1", "RAND", S::Digit, {digitKey(1), numpad(1)}},
        {32, "2", "x!", S::Digit, {digitKey(2), numpad(2)}},
        {33, "3", "yˣ", S::Digit, {digitKey(3), numpad(3)}},
        {34, "−", "1/x", S::Operator, {VK_SUBTRACT, VK_OEM_MINUS}},
        {36, "ON", "OFF", S::Function, {VK_ESCAPE}},
        {37, "0", "nPr", S::Digit, {digitKey(0), numpad(0)}},
        {38, ".", "nCr", S::Digit, {VK_DECIMAL, VK_OEM_PERIOD, VK_OEM_COMMA}},
        {39, "=", "ANS", S::Operator, {VK_RETURN, VK_OEM_PLUS}},
        {40, "+", "RND", S::Operator, {VK_ADD, shifted(VK_OEM_PLUS)}},
    };
    return table;
}

const std::vector<Shortcut>& shortcuts() {
    // A shifted function has its key's code plus 42: STO is 11 + 42 = 53.
    static const std::vector<Shortcut> table = {
        {53, 11, {'S'}, "STO"},
        {57, 15, {'E', shifted('E')}, "EEX"},
        {60, 18, {VK_INSERT}, "INS (insert)"},
        {66, 24, {VK_DELETE}, "DEL (delete)"},
        {61, 19, {shifted('S')}, "SIN"},
        {62, 20, {shifted('C')}, "COS"},
        {63, 21, {shifted('T')}, "TAN"},
        {64, 22, {shifted('M')}, "MATH menu"},
        {67, 25, {shifted('L')}, "LN"},
        {68, 26, {shifted('N')}, "eˣ"},
        {69, 27, {shifted('Q')}, "x²"},
        {70, 28, {shifted('R')}, "√x"},
        {74, 32, {shifted(digitKey(1))}, "x! (Shift+1 types !)"},
        {75, 33, {shifted(digitKey(6))}, "yˣ (Shift+6 types ^)"},
        {76, 34, {shifted('X')}, "1/x"},
        {78, 36, {shifted(VK_ESCAPE)}, "OFF"},
        {81, 39, {shifted('A')}, "ANS"},
        {17, -1, {VK_F5}, "self-test menu (chord OnPmt)"},
        {23, -1, {VK_F6}, "reset the settings (chord ResetSets)"},
        {29, -1, {VK_F7}, "chord ___"},
        {35, -1, {VK_NEXT}, "contrast down (chord On−)"},
        {41, -1, {VK_PRIOR}, "contrast up (chord On+)"},
    };
    return table;
}

const std::vector<Indicator>& indicators() {
    // Reordering entries moves both the label on the LCD and its enlarged artwork, since both
    // places follow from the index.
    static const std::vector<Indicator> table = {
        {IND_SHIFT, "SHIFT"}, {IND_BEGIN, "BEGIN"},    {IND_RPN, "RPN"},     {IND_RADIANS, "RAD"},
        {IND_CAL_360, "360"}, {IND_RCL, "RCL"},        {IND_STO, "STO"},     {IND_MENU_VALUE, "VALUE"},
        {IND_FLAG3, "AUX"},   {IND_CALCULATE, "CALC"}, {IND_INPUT, "INPUT"},
    };
    return table;
}

// Code 0 gives (29, 266) and code 12, the first of the wider keys, gives (31, 406). Pass a key's
// own code: 53 would land in row 8, below the face, which is why a shortcut carries onKey.
QRect keyRect(int code) {
    const int row = code / 6, col = code % 6;
    const int top = kRowTop0 + row * kRowPitch + kLabelBand;
    if (row < 2) return QRect(29 + col * 62, top, 52, 30);
    return QRect(31 + col * 74, top, 62, 36);
}

QRect shiftedLabelRect(int code) {
    // Five pixels wider on each side than the key, ending two above it. In the top rows that is 62
    // wide, exactly the column pitch, so neighbouring bands touch without overlapping.
    const QRect k = keyRect(code);
    return QRect(k.left() - 5, k.top() - kLabelBand, k.width() + 10, kLabelBand - 2);
}

QRect indicatorBox(int index) {
    // The divisor matches the eleven table entries; the last box spans x 324 to 354 within the 360
    // of the LCD.
    const int slot = kLcd.width() / 11;  // 32
    return QRect(4 + index * slot, 109, 30, 12);
}

// Four labels of 90 by 36 fill the LCD's width. Three such rows end at y 108, just above the small
// boxes at 109, so there is room for twelve labels at most.
QRect indicatorCopyArt(int index) {
    const QRect box = indicatorBox(index);
    const int w = box.width() * kCopyScale, h = box.height() * kCopyScale;
    return QRect((index % 4) * w, (index / 4) * h, w, h);
}

}  // namespace face
