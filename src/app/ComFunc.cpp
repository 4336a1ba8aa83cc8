#include "app/ComFunc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

constexpr size_t kLongestText = 8191;
constexpr int64_t kMostNumbers = 1 << 24;

std::vector<std::string> splitNumbers(const char* text) {
    std::vector<std::string> tokens;
    CComFunc::string_2_array(", |;", text, tokens);
    return tokens;
}

}  // namespace

int CComFunc::string_2_long(const char* text, int fallback) {
    if (!text || !*text) return fallback;
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<long long>(std::strtoll(text, nullptr, 10), Limits::min(), Limits::max()));
}

float CComFunc::string_2_float(const char* text, float fallback) {
    return text && *text ? static_cast<float>(std::strtod(text, nullptr)) : fallback;
}

int CComFunc::string_2_array(const char* delimiters, const char* text, std::vector<std::string>& tokens) {
    if (!text) return 0;
    const std::string_view rest(text, strnlen(text, kLongestText));
    int count = 0;
    for (size_t start = rest.find_first_not_of(delimiters); start != std::string_view::npos; ++count) {
        const size_t end = rest.find_first_of(delimiters, start);
        tokens.emplace_back(rest.substr(start, end - start));
        start = rest.find_first_not_of(delimiters, end);
    }
    return count;
}

int CComFunc::string_2_array(const char* text, std::vector<int>& numbers) {
    int64_t count = 0;
    for (const std::string& token : splitNumbers(text)) {
        const size_t colon = token.find(':');
        const int64_t from = string_2_long(token.c_str(), 0);
        const int64_t to = colon == std::string::npos ? from : string_2_long(token.c_str() + colon + 1, 0);
        const auto [first, last] = std::minmax(from, to);
        count += last - first + 1;
        if (count > kMostNumbers) throw std::length_error("too many numbers in a list of ranges");
        for (int64_t number = first; number <= last; ++number) numbers.push_back(static_cast<int>(number));
    }
    return static_cast<int>(count);
}

int CComFunc::string_2_array(const char* text, std::vector<float>& numbers) {
    const std::vector<std::string> tokens = splitNumbers(text);
    for (const std::string& token : tokens) numbers.push_back(string_2_float(token.c_str(), 0));
    return static_cast<int>(tokens.size());
}
