#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The game's texts are UTF-8 strings. Lengths, pieces and tails count characters (code points),
// never bytes: a Cyrillic letter is one character although it takes two bytes.
namespace klyuchik {

// Number of characters in a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// Same length and the same character at every position: case matters, nothing is trimmed.
// For well-formed UTF-8 that is byte equality.
inline bool TextEquals(std::string_view a, std::string_view b) {
    return a == b;
}

// The piece of `count` characters starting at character `start` (counted from 1). It is empty when
// start > length or count < 1; a start below 1 counts as 1; it holds at most what the text has.
std::string TextPiece(std::string_view text, long long start, long long count);

// Appends the UTF-8 bytes of one character (code point) to a text.
void AppendUtf8(std::string& out, char32_t code);

// The last three characters of a text (the whole text when it is shorter).
std::string TextTail(std::string_view text);

// The text with every letter lower-cased: Latin and Cyrillic (including Ё and the other
// letters of the U+0400 block); other characters are kept as they are.
std::string LowerCaseText(std::string_view text);

}  // namespace klyuchik
