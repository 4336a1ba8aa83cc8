/*
 * Checks how CComFunc reads loose text: a number is taken from the front and whatever follows it
 * is ignored. The token function appends to the vector it is given and returns how many items that
 * one call added.
 */
#include <gmock/gmock.h>

#include <climits>

#include "app/ComFunc.h"

using testing::ElementsAre;

TEST(ComFunc, TheFallbackStandsOnlyForAMissingText) {
    EXPECT_EQ(CComFunc::string_2_long(nullptr, 7), 7);
    EXPECT_EQ(CComFunc::string_2_long("", 7), 7);
    EXPECT_EQ(CComFunc::string_2_long("abc", 7), 0);
    EXPECT_EQ(CComFunc::string_2_long(" -12abc", 7), -12);
    EXPECT_EQ(CComFunc::string_2_float("", 0.5f), 0.5f);
    EXPECT_EQ(CComFunc::string_2_float("2.25x", 0.5f), 2.25f);
}

TEST(ComFunc, AppendsTokensWithoutEmptyOnesAndCutsALongText) {
    std::vector<std::string> tokens = {"kept"};
    EXPECT_EQ(CComFunc::string_2_array(".", ".1..2.", tokens), 2);
    EXPECT_EQ(CComFunc::string_2_array(".", "", tokens), 0);
    EXPECT_EQ(CComFunc::string_2_array(".", std::string(10000, 'x').c_str(), tokens), 1);
    // Of the 10000 characters 8191 are left, and the entry that was there before the first call
    // stays in front.
    EXPECT_THAT(tokens, ElementsAre("kept", "1", "2", std::string(8191, 'x')));

    std::vector<float> numbers;
    EXPECT_EQ(CComFunc::string_2_array("1.5, x|-2", numbers), 3);
    EXPECT_THAT(numbers, ElementsAre(1.5f, 0, -2));
}

TEST(ComFunc, ExpandsRanges) {
    // "5:3" comes out in rising order, and the empty end of "2:" reads as 0, so that range runs
    // from 0 to 2.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"1,3:5;9", {1, 3, 4, 5, 9}},
        {"5:3", {3, 4, 5}},
        {"2:", {0, 1, 2}},
        {"1 2|7:7", {1, 2, 7}},
        {"2147483646:2147483647", {INT_MAX - 1, INT_MAX}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<int> numbers;
        EXPECT_EQ(CComFunc::string_2_array(text, numbers), std::ssize(expected)) << text;
        EXPECT_EQ(numbers, expected) << text;
    }
    std::vector<int> numbers;
    // Both ends belong to a range, so this one would hold 2147483648 numbers, one more than
    // INT_MAX.
    EXPECT_THROW(CComFunc::string_2_array("0:2147483647", numbers), std::length_error);
}
