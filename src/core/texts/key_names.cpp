#include "core/key_codes.h"

namespace {

// Names of codes 0..105 as program listings show them, in the display's
// character set (0x8F down arrow, 0x83 root, 0x89 <=, 0x8A >=, 0x8B !=).
// clang-format off
constexpr const char* KEY_NAMES[106] = {
    // 0..41
    "N", "I/Yr", "PV", "PMT", "FV", "Amort",
    "CashFL", "IRR", "NPV", "Bond", "%", "RCL",
    "Input", "( R\x8F", ") Swap", "+/-", "<-", "OnPmt",
    "Up", "7", "8", "9", "/", "ResetSets",
    "Down", "4", "5", "6", "*", "___",
    "Shift", "1", "2", "3", "-", "On-",
    "ON", "0", ".", "=", "+", "On+",
    // 42..83
    "*P/Yr", "IConv", "Begin", "P/Yr", "End", "Depr",
    "Data", "Stats", "BrkEven", "Date", "%Calc", "STO",
    "Memory", "Mode", "Macro", "EEX", "Reset", "Go> ",
    "Insert", "Sin", "Cos", "Tan", "Math", "",
    "Del", "Ln", "e^X", "X^2", "\x83", "",
    "shift", "Rand", "!", "Y^X", "1/X", "",
    "Off", "nPr", "nCr", "Ans", "RND", "",
    // 84..105
    "?=", "?\x8B", "?<", "?\x89", "?\x8A", "?>",
    "Gto ", "GT ", "GF ", "Black Sholes", "Lbl ", "Stop",
    "Disp", "R/S", "DSE ", "ISG ", "", "",
    "", "Call", "RTN", "PRINT",
};
// clang-format on

}  // namespace

const char* key_name(KeyCode code) {
    if (code < 0 || code >= static_cast<KeyCode>(sizeof KEY_NAMES / sizeof KEY_NAMES[0])) return "";
    return KEY_NAMES[code];
}
