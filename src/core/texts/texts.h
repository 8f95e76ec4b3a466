#pragma once
// The calculator's display texts, addressed by negative ids -1 ... -274, in
// the display's character set. English is complete; every other language
// holds only the texts that differ from English.
struct CalcState;

constexpr int TEXT_COUNT = 274;
constexpr int TEXT_EMPTY = -1;
constexpr int TEXT_ALL_RESET = -41;
// Error code c (2..44) has the text id -(229 + c); those texts are English in
// every language.
constexpr int TEXT_ERROR_BASE = -229;
constexpr int text_error_id(int code) { return TEXT_ERROR_BASE - code; }

// The English text of id (-274 ... -1); "" for any other id.
const char* text_english(int id);
// The text of id in the state's display language (English for ids without a
// translation, for language 0 and for unknown languages); "" for ids out of
// range.
const char* text_lookup(const CalcState& state, int id);

// A display language other than English: a presence mask of 288 bits
// (little-endian bit order; bit n - 1 set: text -n is translated) and a block
// of consecutive zero-terminated strings holding, in id order, the
// translated texts only.
constexpr int TEXT_MASK_BYTES = 36;
struct TextLanguage {
    unsigned char mask[TEXT_MASK_BYTES];
    const char* block;
};
// The translation of id in language, or nullptr when it has none.
const char* text_translation(const TextLanguage& language, int id);
