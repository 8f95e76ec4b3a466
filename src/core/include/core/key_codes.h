#pragma once
// Key codes: the key in row r (0 = top) and column k of the 7 x 6 grid is
// 6r + k (0..41); + 42 when shift was pressed before it; + 84 when pressed
// while the shift key is held down. The sixth code of rows 2..6 is a chord
// that the skin produces from a combination of keys.
using KeyCode = int;

struct CalcState;
// What a key does: the key table's rows and the applications' keys.
using KeyAction = void (*)(CalcState& state, KeyCode code);

constexpr KeyCode KEY_SHIFTED = 42;  // added by a pending shift
constexpr KeyCode KEY_HELD = 84;  // added while the shift key is held
constexpr int KEY_CODE_COUNT = 256;  // codes a host may deliver: 0..255

// Unshifted keys, 0..41.
constexpr KeyCode KEY_N = 0;
constexpr KeyCode KEY_IYR = 1;
constexpr KeyCode KEY_PV = 2;
constexpr KeyCode KEY_PMT = 3;
constexpr KeyCode KEY_FV = 4;
constexpr KeyCode KEY_AMORT = 5;
constexpr KeyCode KEY_CASHFL = 6;
constexpr KeyCode KEY_IRR = 7;
constexpr KeyCode KEY_NPV = 8;
constexpr KeyCode KEY_BOND = 9;
constexpr KeyCode KEY_PERCENT = 10;
constexpr KeyCode KEY_RCL = 11;
constexpr KeyCode KEY_INPUT = 12;
constexpr KeyCode KEY_OPEN = 13;  // "(" / R-down in RPN
constexpr KeyCode KEY_CLOSE = 14;  // ")" / swap in RPN
constexpr KeyCode KEY_CHS = 15;  // +/-
constexpr KeyCode KEY_BACKSPACE = 16;
constexpr KeyCode KEY_CHORD_SELF_TEST = 17;  // "OnPmt"
constexpr KeyCode KEY_UP = 18;
constexpr KeyCode KEY_7 = 19;
constexpr KeyCode KEY_8 = 20;
constexpr KeyCode KEY_9 = 21;
constexpr KeyCode KEY_DIVIDE = 22;
constexpr KeyCode KEY_CHORD_RESET_SETTINGS = 23;  // "ResetSets"
constexpr KeyCode KEY_DOWN = 24;
constexpr KeyCode KEY_4 = 25;
constexpr KeyCode KEY_5 = 26;
constexpr KeyCode KEY_6 = 27;
constexpr KeyCode KEY_MULTIPLY = 28;
constexpr KeyCode KEY_CHORD_29 = 29;  // "___": no action
constexpr KeyCode KEY_SHIFT = 30;
constexpr KeyCode KEY_1 = 31;
constexpr KeyCode KEY_2 = 32;
constexpr KeyCode KEY_3 = 33;
constexpr KeyCode KEY_MINUS = 34;
constexpr KeyCode KEY_CHORD_CONTRAST_DOWN = 35;  // "On-"
constexpr KeyCode KEY_ON = 36;
constexpr KeyCode KEY_0 = 37;
constexpr KeyCode KEY_RADIX = 38;
constexpr KeyCode KEY_EQUALS = 39;
constexpr KeyCode KEY_PLUS = 40;
constexpr KeyCode KEY_CHORD_CONTRAST_UP = 41;  // "On+"

// Shifted keys, 42..83.
constexpr KeyCode KEY_N_YEARS = 42;  // "*P/Yr"
constexpr KeyCode KEY_ICONV = 43;
constexpr KeyCode KEY_BEGIN = 44;
constexpr KeyCode KEY_PYR = 45;
constexpr KeyCode KEY_END = 46;
constexpr KeyCode KEY_DEPR = 47;
constexpr KeyCode KEY_DATA = 48;
constexpr KeyCode KEY_STATS = 49;
constexpr KeyCode KEY_BRKEVEN = 50;
constexpr KeyCode KEY_DATE = 51;
constexpr KeyCode KEY_PCT_CALC = 52;
constexpr KeyCode KEY_STO = 53;
constexpr KeyCode KEY_MEMORY = 54;
constexpr KeyCode KEY_MODE = 55;
constexpr KeyCode KEY_MACRO = 56;
constexpr KeyCode KEY_EEX = 57;
constexpr KeyCode KEY_RESET = 58;
constexpr KeyCode KEY_GOTO = 59;  // "Go> "
constexpr KeyCode KEY_INSERT = 60;
constexpr KeyCode KEY_SIN = 61;
constexpr KeyCode KEY_COS = 62;
constexpr KeyCode KEY_TAN = 63;
constexpr KeyCode KEY_MATH = 64;
constexpr KeyCode KEY_DEL = 66;
constexpr KeyCode KEY_LN = 67;
constexpr KeyCode KEY_EXP = 68;
constexpr KeyCode KEY_SQUARE = 69;
constexpr KeyCode KEY_SQRT = 70;
constexpr KeyCode KEY_ABANDON = 71;  // sent by backspace on an empty entry; interrupts work
constexpr KeyCode KEY_SHIFT_SHIFT = 72;
constexpr KeyCode KEY_RAND = 73;
constexpr KeyCode KEY_FACTORIAL = 74;
constexpr KeyCode KEY_POWER = 75;
constexpr KeyCode KEY_INVERSE = 76;
constexpr KeyCode KEY_OFF = 78;
constexpr KeyCode KEY_NPR = 79;
constexpr KeyCode KEY_NCR = 80;
constexpr KeyCode KEY_ANS = 81;
constexpr KeyCode KEY_RND = 82;

// Held-shift keys with an action of their own.
constexpr KeyCode KEY_BLACK_SCHOLES = 93;
constexpr KeyCode KEY_RUN_STOP = 97;  // "R/S"
constexpr KeyCode KEY_SOLVE = 106;
constexpr KeyCode KEY_HELD_RADIX = KEY_RADIX + KEY_HELD;  // 122: all digits

// PressedKeys bits the core reads.
constexpr int PRESSED_SHIFT_BIT = KEY_SHIFT;
constexpr int PRESSED_ON_BIT = KEY_ON;

// The digit 0..9 of a digit key (19..21, 25..27, 31..33, 37), else -1.
constexpr int key_digit(KeyCode code) {
    switch (code) {
        case KEY_0: return 0;
        case KEY_1: return 1;
        case KEY_2: return 2;
        case KEY_3: return 3;
        case KEY_4: return 4;
        case KEY_5: return 5;
        case KEY_6: return 6;
        case KEY_7: return 7;
        case KEY_8: return 8;
        case KEY_9: return 9;
        default: return -1;
    }
}

// The name that program listings show for a code 0..105; "" for the others.
const char* key_name(KeyCode code);
