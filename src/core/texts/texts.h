#pragma once
// The calculator's display texts, addressed by TextId (-1 ... -TEXT_COUNT), in the
// display's character set. English is complete; every other language holds
// only the texts that differ from English. The message shown on the top line
// of the base display is set from them here.
#include "texts/text_id.h"

struct CalcState;

// The English text of id; "" for an id outside the table.
const char* text_english(TextId id);
// The text of id in the state's display language (English for ids without a
// translation, for language 0 and for unknown languages); "" for ids out of
// range.
const char* text_lookup(const CalcState& state, TextId id);

// A display language other than English: a presence mask of 288 bits
// (little-endian bit order; bit n - 1 set: text -n is translated) and a block
// of consecutive zero-terminated strings holding, in id order, the
// translated texts only.
constexpr int TEXT_MASK_BYTES = 36;
static_assert(TEXT_COUNT <= 8 * TEXT_MASK_BYTES, "a presence mask has one bit per text: widen the masks");
struct TextLanguage {
    unsigned char mask[TEXT_MASK_BYTES];
    const char* block;
};
// The translation of id in language, or nullptr when it has none.
const char* text_translation(const TextLanguage& language, TextId id);

// message := the text of id in the display language (TextId::NONE: empty) ...
void set_message(CalcState& state, TextId id);
// ... or a copy of text (nullptr: empty), cut to fit.
void set_message(CalcState& state, const char* text);
