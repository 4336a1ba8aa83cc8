/*
 * Checks that trimming zeroes the end of a text in place but only skips over its start.
 */
#include "services/data/StringUtils.h"

#include <gtest/gtest.h>

namespace vantor2dpython {
namespace {

using namespace std::string_literals;

TEST(StringUtilsTest, TrimItClearsTheEndAndFindsTheFirstPrintableByte) {
    // The length passed leaves out the last byte, so the exclamation mark stays. 0xE4 stops the
    // trimming at the end, yet is skipped at the start.
    std::string text = " \xE4 a \xE4\t\0\r !"s;
    EXPECT_EQ(CStringUtils::trim_it(text.data(), text.size() - 1), &text[3]);
    EXPECT_EQ(text, " \xE4 a \xE4\0\0\0\0!"s);

    std::string blank = "  ";
    EXPECT_EQ(CStringUtils::trim_it(blank.data(), 2), blank.data() + 2);
    EXPECT_EQ(blank, "\0\0"s);
}

}  // namespace
}  // namespace vantor2dpython
