/*
 * Finds where UTF-8 characters begin by skipping continuation bytes. A piece is cut by listing the
 * byte offsets of the characters and copying the bytes between two of them; the tail is a piece
 * whose start comes from the character count. Lower-casing decodes, maps and re-encodes one- and
 * two-byte characters and copies other bytes unchanged.
 */
#include "common/text.h"

#include <vector>

namespace klyuchik {
namespace {

// The top two bits of a continuation byte are 10: in 0xD0 0x90 (А) only 0xD0 starts a character.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offsets at which the characters of the text begin.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            starts.push_back(i);
        }
    }
    return starts;
}

// Decodes a two-byte sequence (the only length Latin and Cyrillic letters need); returns 0 for
// anything else so that the caller copies it unchanged.
char32_t DecodeTwoByte(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The size test must precede the read of the next byte: a lead byte may end the text.
    if ((lead & 0xE0) != 0xC0 || at + 1 >= text.size() || !IsContinuationByte(text[at + 1])) {
        return 0;
    }
    return static_cast<char32_t>(((lead & 0x1F) << 6) |
                                 (static_cast<unsigned char>(text[at + 1]) & 0x3F));
}

char32_t LowerCaseLetter(char32_t code) {
    if (code >= U'A' && code <= U'Z')
        return code + 0x20;
    if (code >= 0x0410 && code <= 0x042F)
        return code + 0x20;  // А..Я
    if (code >= 0x0400 && code <= 0x040F)
        return code + 0x50;  // Ѐ..Џ, Ё among them
    return code;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += IsContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

std::string TextPiece(std::string_view text, long long start, long long count) {
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const auto length = static_cast<long long>(starts.size());
    if (start < 1)
        start = 1;
    if (start > length || count < 1)
        return {};
    // Subtracting from the length, not adding to start, keeps a huge count from overflowing. With
    // 5 characters, start 4 and count 10, two are taken.
    const long long taken = std::min(count, length - start + 1);
    const std::size_t from = starts[static_cast<std::size_t>(start - 1)];
    const long long end_index = start - 1 + taken;
    // A piece that includes the last character has no following start to stop at, so it runs to
    // the last byte.
    const std::size_t to =
        end_index < length ? starts[static_cast<std::size_t>(end_index)] : text.size();
    return std::string(text.substr(from, to - from));
}

std::string TextTail(std::string_view text) {
    const auto length = static_cast<long long>(CharacterCount(text));
    // For 5 characters the start is 3; for 2 it is 0, which TextPiece raises to 1.
    return TextPiece(text, length - 2, 3);
}

std::string LowerCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += static_cast<char>(LowerCaseLetter(static_cast<unsigned char>(text[i])));
            ++i;
            continue;
        }
        if (const char32_t code = DecodeTwoByte(text, i); code != 0) {
            AppendUtf8(out, LowerCaseLetter(code));
            i += 2;
            continue;
        }
        // The bytes of a longer sequence pass through here one at a time, so the character arrives
        // whole.
        out += text[i];
        ++i;
    }
    return out;
}

}  // namespace klyuchik
