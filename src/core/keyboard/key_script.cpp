/*
 * Turns one script token into key codes by trying its forms in a fixed order: "@N", key names,
 * aliases, face labels and finally a number literal. The first match wins and gives a single code;
 * only a literal can give several. Words are compared through lower, while a literal is keyed out
 * through a CodeSink that counts the codes and guards the capacity.
 */
#include "core/key_script.h"

#include <cstring>

#include "core/face_labels.h"

const KeyAlias KEY_ALIASES[] = {
    {"(", KEY_OPEN},
    {"rdown", KEY_OPEN},
    {"R\xE2\x86\x93", KEY_OPEN},
    {")", KEY_CLOSE},
    {"swap", KEY_CLOSE},
    {"chs", KEY_CHS},
    {"bksp", KEY_BACKSPACE},
    {"enter", KEY_INPUT},
    {"shiftshift", KEY_SHIFT_SHIFT},
    {"sqrt", KEY_SQRT},
    {"\xE2\x88\x9A", KEY_SQRT},
    {"abandon", KEY_ABANDON},
    {"?!=", 85},
    {"?\xE2\x89\xA0", 85},
    {"?<=", 87},
    {"?\xE2\x89\xA4", 87},
    {"?>=", 88},
    {"?\xE2\x89\xA5", 88},
    {"blackscholes", KEY_BLACK_SCHOLES},
    {"rs", KEY_RUN_STOP},
    {"solve", KEY_SOLVE},
    {"iyr", KEY_IYR},
    {"pyr", KEY_PYR},
    {"xpyr", KEY_N_YEARS},
    {"cf", KEY_CASHFL},
    {"contrast-", KEY_CHORD_CONTRAST_DOWN},
    {"contrast+", KEY_CHORD_CONTRAST_UP},
    {"selftest", KEY_CHORD_SELF_TEST},
};
const int KEY_ALIAS_COUNT = static_cast<int>(sizeof KEY_ALIASES / sizeof KEY_ALIASES[0]);

namespace {

// Folds ASCII letters only, so the UTF-8 bytes of glyphs must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive equality of a token with a name whose trailing blanks
// may be left out.
bool same_word(const char* token, const char* name) {
    while (*token != '\0' && *name != '\0') {
        if (lower(*token) != lower(*name)) return false;
        ++token;
        ++name;
    }
    // A token longer than the name fails here; a shorter one passes only if blanks are all that
    // remain of the name.
    if (*token != '\0') return false;
    while (*name == ' ') ++name;
    return *name == '\0';
}

// Whether the token is a face label, or a word of one ("R\xE2\x86\x93" of
// "( R\xE2\x86\x93"): a token holds no blanks.
bool names_label(const char* token, const char* label) {
    const std::size_t length = std::strlen(token);
    for (const char* word = label; *word != '\0';) {
        const char* end = std::strchr(word, ' ');
        const std::size_t size = end != nullptr ? static_cast<std::size_t>(end - word) : std::strlen(word);
        // Comparing sizes first keeps token[i] inside the token. An empty word, as between two
        // blanks, has size 0 and never equals a token, which is not empty here.
        bool same = size == length;
        for (std::size_t i = 0; i < size && same; ++i) same = lower(token[i]) == lower(word[i]);
        if (same) return true;
        if (end == nullptr) break;
        word = end + 1;
    }
    return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr KeyCode DIGIT_KEYS[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};

// Codes beyond the capacity are dropped and only noted, so number_literal still checks the syntax
// to the end: a malformed token is reported as unknown even when it is also too long.
struct CodeSink {
    KeyCode* out;
    int capacity;
    int count = 0;
    bool overflow = false;
    void add(KeyCode code) {
        if (count < capacity) out[count++] = code;
        else overflow = true;
    }
};

// [-]digits[.digits][E[+-]digits], at least one mantissa digit; the mantissa
// sign goes in before EEX, the exponent sign after its digits (+/- toggles
// whichever part is being keyed).
int number_literal(const char* s, CodeSink& sink) {
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    int mantissa_digits = 0;
    bool radix = false;
    for (; is_digit(*s) || *s == '.'; ++s) {
        if (*s == '.') {
            if (radix) return -1;
            radix = true;
            sink.add(KEY_RADIX);
        } else {
            ++mantissa_digits;
            sink.add(DIGIT_KEYS[*s - '0']);
        }
    }
    if (mantissa_digits == 0) return -1;
    // The sign follows the digits it belongs to: "-1.5E-7" becomes 31, 38, 26, 15, 30, 15, 19, 15.
    if (negative) sink.add(KEY_CHS);
    if (*s == 'e' || *s == 'E') {
        ++s;
        bool exp_negative = false;
        if (*s == '-' || *s == '+') {
            exp_negative = *s == '-';
            ++s;
        }
        if (!is_digit(*s)) return -1;
        // Sent as two plain keys instead of KEY_EEX, as a person would press them; key_press folds
        // the pending shift in, 15 + 42 = 57.
        sink.add(KEY_SHIFT);  // EEX is the shifted +/- key
        sink.add(KEY_CHS);
        for (; is_digit(*s); ++s) sink.add(DIGIT_KEYS[*s - '0']);
        if (exp_negative) sink.add(KEY_CHS);
    }
    // Codes may already have been written to out when this fails, so the caller must go by the
    // return value alone.
    if (*s != '\0') return KEY_SCRIPT_UNKNOWN;
    return sink.overflow ? KEY_SCRIPT_TOO_LONG : sink.count;
}

}  // namespace

int key_script_token(const char* token, KeyCode* out, int capacity) {
    if (token == nullptr || *token == '\0' || capacity <= 0) return -1;
    if (token[0] == '@') {
        int n = 0;
        const char* s = token + 1;
        if (!is_digit(*s)) return -1;
        for (; is_digit(*s); ++s) {
            n = n * 10 + (*s - '0');
            // Tested after every digit, so n stays below 256 before the next multiplication and
            // cannot overflow however long the token is.
            if (n >= KEY_CODE_COUNT) return -1;
        }
        if (*s != '\0') return -1;
        out[0] = n;
        return 1;
    }
    // Ascending order decides between equal names: the lowest code wins.
    for (KeyCode code = 0; code < KEY_CODE_COUNT; ++code) {
        const char* name = key_name(code);
        if (*name != '\0' && same_word(token, name)) {
            out[0] = code;
            return 1;
        }
    }
    for (int i = 0; i < KEY_ALIAS_COUNT; ++i) {
        if (same_word(token, KEY_ALIASES[i].alias)) {
            out[0] = KEY_ALIASES[i].code;
            return 1;
        }
    }
    // Covers the keys and the words above them, 0..83. A lone ".", which number_literal refuses
    // for want of a digit, is found here at the latest.
    for (KeyCode code = 0; code < 2 * KEY_SHIFTED; ++code) {
        if (names_label(token, key_face_label(code))) {
            out[0] = code;
            return 1;
        }
    }
    CodeSink sink{out, capacity};
    return number_literal(token, sink);
}
