#pragma once
// The display languages other than English. Each is written as a list of
// (text id, translation) pairs in id order; the presence mask and the block
// of consecutive zero-terminated strings that text_lookup reads are built
// from that list when compiling, so the two can never disagree.
#include <array>
#include <cstddef>

#include "texts/texts.h"

struct Translation {
    TextId id;
    const char* text;
};

extern const TextLanguage TEXTS_FRENCH;  // language 1
extern const TextLanguage TEXTS_GERMAN;  // language 2
extern const TextLanguage TEXTS_SPANISH;  // language 3

constexpr std::size_t text_length(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// Ids strictly in order (-2 before -3), inside the table, and none of the
// error texts, which stay English in every language.
template <std::size_t N>
constexpr bool translations_valid(const Translation (&list)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const int n = text_index(list[i].id);
        if (n < 1 || n > TEXT_COUNT) return false;
        if (n >= text_index(text_error_id(2)) && n <= text_index(text_error_id(44))) return false;
        if (i > 0 && n <= text_index(list[i - 1].id)) return false;
    }
    return true;
}

template <std::size_t N>
constexpr std::size_t translation_block_size(const Translation (&list)[N]) {
    std::size_t size = 0;
    for (const Translation& t : list) size += text_length(t.text) + 1;
    return size;
}

template <std::size_t Size, std::size_t N>
constexpr std::array<char, Size> translation_block(const Translation (&list)[N]) {
    std::array<char, Size> block{};
    std::size_t at = 0;
    for (const Translation& t : list) {
        for (std::size_t i = 0; t.text[i] != '\0'; ++i) block[at++] = t.text[i];
        block[at++] = '\0';
    }
    return block;
}

template <std::size_t N>
constexpr TextLanguage text_language(const Translation (&list)[N], const char* block) {
    TextLanguage language{};
    for (const Translation& t : list) {
        const int bit = text_index(t.id) - 1;
        language.mask[bit / 8] = static_cast<unsigned char>(language.mask[bit / 8] | 1u << (bit % 8));
    }
    language.block = block;
    return language;
}
