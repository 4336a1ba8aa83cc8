#include "services/data/StringUtils.h"

#include <algorithm>

namespace vantor2dpython {

void CStringUtils::split(std::string_view& line, std::string_view separators, std::vector<std::string_view>& fields) {
    line = line.substr(0, line.find_last_not_of('\r') + 1);
    for (size_t start = 0; start <= line.size();) {
        const bool quoted = start > 0 && start < line.size() && (line[start] == '"' || line[start] == '\'');
        const std::string_view enders = quoted ? line.substr(start++, 1) : separators;
        const auto end = std::find_first_of(line.begin() + start, line.end(), enders.begin(), enders.end());
        fields.emplace_back(line.begin() + start, end);
        // The character after a closing quote is passed over as if it were the separator.
        start = end - line.begin() + (quoted ? 2 : 1);
    }
}

char* CStringUtils::trim_it(char* text, size_t length) {
    char* first = std::find_if(text, text + length, [](unsigned char letter) { return letter > ' ' && letter <= '~'; });
    std::fill(text + trim({text, length}).size(), text + length, '\0');
    return first;
}

}  // namespace vantor2dpython
