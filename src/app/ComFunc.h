#pragma once

#include <string>
#include <vector>

// Texts to numbers, and texts to lists. A text may be null. The list helpers read its first 8191 bytes, append to the
// list, never produce an empty token, and return how many items they appended.
class CComFunc {
public:
    CComFunc() = delete;

    // The number that the text starts with, or 0. The fallback stands for a null or empty text only.
    static int string_2_long(const char* text, int fallback);
    static float string_2_float(const char* text, float fallback);

    static int string_2_array(const char* delimiters, const char* text, std::vector<std::string>& tokens);

    // These two split at commas, spaces, bars and semicolons. Among integers, "5:3" stands for 3, 4 and 5;
    // ranges of more than 16 million numbers in all throw std::length_error.
    static int string_2_array(const char* text, std::vector<int>& numbers);
    static int string_2_array(const char* text, std::vector<float>& numbers);
};
