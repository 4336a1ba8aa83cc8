/*
 * Splits, decodes and counts UTF-8 text by looking at lead and continuation bytes, without
 * assuming that the text is valid.
 */
#include "engine/base/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vantor2d::utf8 {

size_t announcedLength(char firstByte) {
    // The leading one bits give the length: 0xE2 has three. ASCII has none and a lone continuation
    // byte one, and both count as 1; 0xFF has eight and is held to 6.
    return static_cast<size_t>(std::clamp(std::countl_one(static_cast<unsigned char>(firstByte)), 1, 6));
}

std::string_view takeFirst(std::string_view& text) {
    if (text.empty()) return {};
    const size_t limit = std::min(announcedLength(text[0]), text.size());
    size_t length = 1;
    while (length < limit && isContinuation(text[length])) ++length;
    const std::string_view character = text.substr(0, length);
    text.remove_prefix(length);
    return character;
}

char32_t decode(std::string_view character) {
    // A smaller code in that many bytes is an overlong form: C0 80 would give 0, below 0x80, and
    // is refused.
    constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, 0x10000};

    const size_t length = character.size();
    if (length == 0 || length > 4 || length != announcedLength(character[0])) return kReplacementCharacter;
    char32_t code = static_cast<unsigned char>(character[0]);
    if (length == 1) return code < 0x80 ? code : kReplacementCharacter;

    // Strips the length bits: for E2 82 AC the mask is 0x0F, which leaves 2, and the loop builds
    // 0x20AC.
    code &= 0x7FU >> length;
    for (const char byte : character.substr(1)) code = code << 6 | (static_cast<unsigned char>(byte) & 0x3FU);
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < kSmallestOfLength[length] || code > 0x10FFFF || isSurrogate ? kReplacementCharacter : code;
}

size_t countCharacters(std::string_view text) {
    return text.size() - static_cast<size_t>(std::ranges::count_if(text, isContinuation));
}

std::string_view prefix(std::string_view text, size_t count) {
    for (size_t end = 0; end < text.size(); ++end) {
        // Only bytes that start a character use up the count, so the cut falls before the one
        // after the last wanted.
        if (!isContinuation(text[end]) && count-- == 0) return text.substr(0, end);
    }
    return text;
}

std::string_view withoutLast(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isContinuation(text[--end])) {
    }
    return text.substr(0, end);
}

}  // namespace vantor2d::utf8
