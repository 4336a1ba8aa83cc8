/*
 * Checks where text breaks into lines, and what the font library answers for names it cannot
 * serve. The break limits are sample texts measured by the same font, so no pixel widths are
 * written down here. The library and the log observer are shared by the process, so the last test
 * names its file by process id and takes its observer off again.
 */
#include "engine/text/Font.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"

namespace vantor2d {
namespace {

constexpr const char* kMonospace = "DejaVu Sans Mono";

TEST(Font, BreaksLinesWhereAReaderExpects) {
    struct Case {
        const char* text;
        // The text whose measured width is the limit. In a monospaced face "abc" allows three
        // Latin letters, so "abcdefg" becomes "abc", "def" and "g".
        const char* widest;
        std::vector<std::string_view> lines;
    };
    // Spaces at a break belong to neither line, while a hyphen stays on the first. A final newline
    // gives a last empty line. A full stop may not begin a line, so it takes 地 along although 天地
    // would fit, and 《 may not end one. The last text ends inside a UTF-8 sequence and must come
    // back with its bytes intact.
    const Case cases[] = {
        {"one two three", "one two", {"one two", "three"}},
        {"one   two", "one t", {"one", "two"}},
        {"well-known", "well-kn", {"well-", "known"}},
        {"abcdefg", "abc", {"abc", "def", "g"}},
        {"ab", ".", {"a", "b"}},
        {"a\n\nb\n", "abc", {"a", "", "b", ""}},
        {"天地玄黄宇", "天地", {"天地", "玄黄", "宇"}},
        {"天地。玄", "天地", {"天", "地。", "玄"}},
        {"天《地", "天地", {"天", "《地"}},
        {"天abc", "天ab", {"天", "abc"}},
        {"a\xE4\xB8", "abcd", {"a\xE4\xB8"}},
    };
    const Font font(FontLibrary::getInstance().find(kMonospace), 20);
    for (const auto& [text, widest, expected] : cases) {
        std::vector<std::string_view> lines;
        for (const Font::Line& line : font.breakLines(text, font.measure(widest))) {
            EXPECT_EQ(line.width, font.measure(line.text)) << text;
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, expected) << text;
    }
}

TEST(FontLibrary, AnUnknownFamilyStillHasLatinAndChinese) {
    const auto typeface = FontLibrary::getInstance().find("Thonburi");
    ASSERT_TRUE(typeface);
    // Glyph 0 is what a font shows for a character it lacks.
    EXPECT_NE(typeface->getGlyph(U'a').index, 0U);
    EXPECT_NE(typeface->getGlyph(U'中').index, 0U);
}

TEST(FontLibrary, ABadFileIsLoggedOnceAndReadAgainWhenItChanges) {
    const std::string path = testing::TempDir() + "kestar-font-" + std::to_string(getpid()) + ".ttf";
    std::vector<std::string> entries;
    // The observer refers to a local vector: a fatal assertion below would return with it still
    // set.
    setLogObserver([&](std::string_view entry) { entries.emplace_back(entry); });
    FontLibrary& library = FontLibrary::getInstance();
    const auto fallback = library.find("");

    // The missing file is logged at the first lookup and not at the second. Once written, it is
    // read again and logged as bad, which makes two entries.
    EXPECT_EQ(library.find(path), fallback);
    EXPECT_EQ(library.find(path), fallback);
    std::ofstream(path) << "not a font";
    EXPECT_EQ(library.find(path), fallback);
    EXPECT_THAT(entries, testing::ElementsAre(testing::HasSubstr(path), testing::HasSubstr(path)));

    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", path,
                               std::filesystem::copy_options::overwrite_existing);
    const Font font(library.find(path), 20);
    // Narrow and wide letters measure the same in a monospaced face, which shows that the copied
    // file is now in use.
    EXPECT_EQ(font.measure("iii"), font.measure("WWW"));

    setLogObserver(nullptr);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vantor2d
