#pragma once

#include <cstddef>
#include <string_view>

// Steps through text that may be anything but valid UTF-8. A character is one byte and the continuation bytes that it
// announces and really has, so no step leaves the text or swallows the character after a broken one.
namespace vantor2d::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length in bytes that a character's first byte announces, from 1 to 6.
size_t announcedLength(char firstByte);

// Removes the first character from the text and returns it. Empty only for an empty text.
std::string_view takeFirst(std::string_view& text);

// The code point of one character; the replacement character for a malformed one.
char32_t decode(std::string_view character);

// decode(takeFirst(text)), with a shortcut for ASCII.
inline char32_t takeCharacter(std::string_view& text) {
    if (text.empty() || static_cast<unsigned char>(text.front()) >= 0x80) return decode(takeFirst(text));
    const auto character = static_cast<char32_t>(text.front());
    text.remove_prefix(1);
    return character;
}

// The number of bytes that are no continuation bytes.
size_t countCharacters(std::string_view text);

// The text up to the end of its first `count` characters.
std::string_view prefix(std::string_view text, size_t count);

std::string_view withoutLast(std::string_view text);

}  // namespace vantor2d::utf8
