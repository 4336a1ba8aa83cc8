#pragma once

#include <string_view>
#include <vector>

namespace vantor2dpython {

class CStringUtils {
public:
    // Takes the carriage returns off the line's end and appends its fields, as views into it. Each character of
    // `separators` ends a field. Any field but the first may be enclosed in single or double quotes.
    static void split(std::string_view& line, std::string_view separators, std::vector<std::string_view>& fields);

    // The text without the whitespace and zero bytes at its end.
    static std::string_view trim(std::string_view text) {
        constexpr std::string_view kBlanks("\0 \t\n\v\f\r", 7);
        return text.substr(0, text.find_last_not_of(kBlanks) + 1);
    }

    // Overwrites that end with zero bytes. Returns the first printable ASCII byte that is no space, else the end.
    static char* trim_it(char* text, size_t length);
};

}  // namespace vantor2dpython
