/*
 * Decodes and cuts UTF-8 text, both well-formed and malformed. decodeAll takes one character at a
 * time off the front until nothing is left, so takeFirst must consume at least a byte even of
 * broken input.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor2d {
namespace {

std::u32string decodeAll(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += utf8::decode(utf8::takeFirst(text));
    return codes;
}

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsMalformed) {
    EXPECT_EQ(decodeAll("aé中😀"), U"aé中😀");
    EXPECT_EQ(decodeAll("\xE4\xB8z"), U"\uFFFDz") << "cut short by the next character";
    EXPECT_EQ(decodeAll("z\xF0\x9F"), U"z\uFFFD") << "cut short by the end";
    // Ten bytes give four replacements, since a malformed sequence counts as one character: 80, C0
    // 80, ED A0 80 and F4 90 80 80.
    EXPECT_EQ(decodeAll("\x80\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD")
        << "stray, overlong, surrogate, too large";
}

TEST(Utf8, CutsBetweenCharacters) {
    EXPECT_EQ(utf8::countCharacters("aé中😀"), 4U);
    EXPECT_EQ(utf8::prefix("aé中😀", 2), "aé");
    EXPECT_EQ(utf8::prefix("aé", 9), "aé");
    EXPECT_EQ(utf8::withoutLast("中😀"), "中");
    EXPECT_EQ(utf8::withoutLast("\x80\x80"), "");
}

}  // namespace
}  // namespace vantor2d
