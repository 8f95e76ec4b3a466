#pragma once
// The names of the display texts, made from the list in texts/text_list.h.
// A text is addressed by a negative id: TextId::DATE_1 is -96, the 96th line
// of the list. GAP lines are empty texts without a name; the error texts are
// reached through text_error_id.
#include <cstdint>

#include "texts/text_list.h"

// The lines of the list, numbered from 1; the error texts' places are a run
// of 43 lines.
// clang-format off
enum class TextLine : int {
    BEFORE_FIRST,
#define ZENTRA_TEXT_LINE(name, english) name,
#define ZENTRA_GAP_LINE(n) GAP_##n,
#define ZENTRA_ERROR_LINES ERROR_TEXTS_FIRST, ERROR_TEXTS_LAST = ERROR_TEXTS_FIRST + 42,
    ZENTRA_TEXTS(ZENTRA_TEXT_LINE, ZENTRA_GAP_LINE, ZENTRA_ERROR_LINES)
#undef ZENTRA_TEXT_LINE
#undef ZENTRA_GAP_LINE
#undef ZENTRA_ERROR_LINES
    AFTER_LAST
};
// clang-format on

// A GAP line stands where its number says.
#define ZENTRA_NO_CHECK(name, english)
#define ZENTRA_GAP_CHECK(n) static_assert(static_cast<int>(TextLine::GAP_##n) == (n), "GAP(" #n ") is misplaced");
ZENTRA_TEXTS(ZENTRA_NO_CHECK, ZENTRA_GAP_CHECK, )
#undef ZENTRA_NO_CHECK
#undef ZENTRA_GAP_CHECK

enum class TextId : std::int16_t {
    NONE = 0,  // no text id: the row's label handler gives its text
#define ZENTRA_TEXT_ID(name, english) name = -static_cast<int>(TextLine::name),
#define ZENTRA_NO_ID(n)
    ZENTRA_TEXTS(ZENTRA_TEXT_ID, ZENTRA_NO_ID, )
#undef ZENTRA_TEXT_ID
#undef ZENTRA_NO_ID
};

constexpr int TEXT_COUNT = static_cast<int>(TextLine::AFTER_LAST) - 1;
constexpr int text_index(TextId id) { return -static_cast<int>(id); }  // 1 ... TEXT_COUNT
// The text n places after `first` in the table (the Mode menu's values and
// the memories' labels are consecutive texts).
constexpr TextId text_after(TextId first, int n) { return static_cast<TextId>(static_cast<int>(first) - n); }

// Error code c (2..44) has the text id -(229 + c); those texts are English in
// every language.
constexpr TextId TEXT_ERROR_BEFORE_FIRST = static_cast<TextId>(2 - static_cast<int>(TextLine::ERROR_TEXTS_FIRST));
constexpr TextId text_error_id(int code) { return text_after(TEXT_ERROR_BEFORE_FIRST, code); }
