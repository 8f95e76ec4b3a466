// The display texts: one block of consecutive zero-terminated English
// strings (text id -n is the n-th), and per language a block holding only
// the translated texts with a presence mask saying which ids they are.
#include "texts/texts.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "core/calc_state.h"
#include "texts/texts_languages.h"
#include "decimal/error_code.h"

namespace {

// The list's texts, each followed by its NUL; a GAP line and the places of
// the error texts are empty strings.
#define ZENTRA_ENGLISH_TEXT(name, english) english "\0"
#define ZENTRA_EMPTY_TEXT(n) "\0"
#define ZENTRA_EMPTY_ERROR_TEXTS \
    "\0\0\0\0\0\0\0\0\0\0"       \
    "\0\0\0\0\0\0\0\0\0\0"       \
    "\0\0\0\0\0\0\0\0\0\0"       \
    "\0\0\0\0\0\0\0\0\0\0"       \
    "\0\0\0"
constexpr char ENGLISH_BLOCK[] = ZENTRA_TEXTS(ZENTRA_ENGLISH_TEXT, ZENTRA_EMPTY_TEXT, ZENTRA_EMPTY_ERROR_TEXTS);
#undef ZENTRA_ENGLISH_TEXT
#undef ZENTRA_EMPTY_TEXT
#undef ZENTRA_EMPTY_ERROR_TEXTS

constexpr int FIRST_ERROR_TEXT = static_cast<int>(TextLine::ERROR_TEXTS_FIRST);  // error code 2's text
constexpr int LAST_ERROR_TEXT = static_cast<int>(TextLine::ERROR_TEXTS_LAST);  // ... and error code 44's
static_assert(FIRST_ERROR_TEXT == text_index(text_error_id(2)) &&
              LAST_ERROR_TEXT == text_index(text_error_id(ERR_LAST_WITH_TEXT)));

// Start of each string in a block of count consecutive zero-terminated strings.
template <int Count, std::size_t N>
constexpr std::array<std::uint16_t, Count> string_starts(const char (&block)[N]) {
    std::array<std::uint16_t, Count> starts{};
    std::size_t at = 0;
    for (int i = 0; i < Count; ++i) {
        starts[i] = static_cast<std::uint16_t>(at);
        while (block[at] != '\0') ++at;
        ++at;
    }
    return starts;
}

constexpr int count_strings(const char* block, std::size_t size) {
    int n = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (block[i] == '\0') ++n;
    return n;
}
// The literal's own terminating NUL follows the last string's.
static_assert(count_strings(ENGLISH_BLOCK, sizeof ENGLISH_BLOCK) == TEXT_COUNT + 1,
              "the English block must hold one string per line of the list");

constexpr auto ENGLISH_STARTS = string_starts<TEXT_COUNT>(ENGLISH_BLOCK);

// Display languages by the value of CalcState::language (texts_fr.cpp,
// texts_de.cpp, texts_es.cpp); 4 is a language whose mask has no bit set,
// and every other value reads English.
constexpr TextLanguage NO_TRANSLATIONS{{}, nullptr};
constexpr const TextLanguage* LANGUAGES[] = {
    nullptr,  // LANGUAGE_ENGLISH
    &TEXTS_FRENCH,  // LANGUAGE_FRENCH
    &TEXTS_GERMAN,  // LANGUAGE_GERMAN
    &TEXTS_SPANISH,  // LANGUAGE_SPANISH
    &NO_TRANSLATIONS,  // LANGUAGE_ENGLISH_ONLY
};
static_assert(std::size(LANGUAGES) == LANGUAGE_ENGLISH_ONLY + 1);

bool in_table(TextId id) { return text_index(id) >= 1 && text_index(id) <= TEXT_COUNT; }

}  // namespace

const char* text_english(TextId id) {
    if (!in_table(id)) return "";
    const int n = text_index(id);
    if (n >= FIRST_ERROR_TEXT && n <= LAST_ERROR_TEXT) return error_message(n - text_index(TEXT_ERROR_BEFORE_FIRST));
    return ENGLISH_BLOCK + ENGLISH_STARTS[n - 1];
}

const char* text_translation(const TextLanguage& language, TextId id) {
    if (!in_table(id) || language.block == nullptr) return nullptr;
    const int bit = text_index(id) - 1;
    if (((language.mask[bit / 8] >> (bit % 8)) & 1) == 0) return nullptr;
    int k = 0;  // translations before this one
    for (int b = 0; b < bit; ++b)
        if ((language.mask[b / 8] >> (b % 8)) & 1) ++k;
    const char* s = language.block;
    for (; k > 0; --k)
        while (*s++ != '\0') {
        }
    return s;
}

const char* text_lookup(const CalcState& state, TextId id) {
    const int n = sizeof LANGUAGES / sizeof LANGUAGES[0];
    if (state.language < n && LANGUAGES[state.language] != nullptr) {
        const char* translated = text_translation(*LANGUAGES[state.language], id);
        if (translated != nullptr) return translated;
    }
    return text_english(id);
}

void set_message(CalcState& state, TextId id) {
    set_message(state, id == TextId::NONE ? nullptr : text_lookup(state, id));
}

void set_message(CalcState& state, const char* text) {
    if (text == nullptr) text = "";
    state_set_text(state.message, MESSAGE_SIZE, text);
}
