#include "core/face_labels.h"

namespace {

// clang-format off
// Row by row as on the face: six keys in the top two rows, five below, each
// row's sixth code a chord.
constexpr const char* FACE_LABELS[2 * KEY_SHIFTED] = {
    "N",      "I/YR",   "PV",     "PMT",   "FV",     "AMORT",
    "CFj",    "IRR",    "NPV",    "BOND",  "%",      "RCL",
    "INPUT",  "( R\u2193", ") x\u2194y", "+/\u2212", "\u2190", "",
    "\u25B2", "7",      "8",      "9",     "\u00F7", "",
    "\u25BC", "4",      "5",      "6",     "\u00D7", "",
    "SHIFT",  "1",      "2",      "3",     "\u2212", "",
    "ON",     "0",      ".",      "=",     "+",      "",
    // Above the keys.
    "\u00D7P/YR", "ICONV", "BEG",  "P/YR",  "END",    "DEPR",
    "DATA",   "STATS",  "BRKEVN", "DATE",  "%CALC",  "STO",
    "MEMORY", "MODE",   "MACRO",  "EEX",   "RESET",  "",
    "INS",    "SIN",    "COS",    "TAN",   "MATH",   "",
    "DEL",    "LN",     "e\u02E3", "x\u00B2", "\u221Ax", "",
    "",       "RAND",   "x!",     "y\u02E3", "1/x",  "",
    "OFF",    "nPr",    "nCr",    "ANS",   "RND",    "",
};
// clang-format on

}  // namespace

const char* key_face_label(KeyCode code) {
    if (code < 0 || code >= 2 * KEY_SHIFTED) return "";
    return FACE_LABELS[code];
}
