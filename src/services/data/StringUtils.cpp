#include "services/data/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace vantor2dpython {

namespace {

// The first `ender` from `from` on, else `end`.
const char* findByte(const char* from, const char* end, char ender) {
    const void* found = std::memchr(from, ender, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace

void CStringUtils::split(std::string_view& line, std::string_view separators, std::vector<std::string_view>& fields) {
    line = line.substr(0, line.find_last_not_of('\r') + 1);
    const char* const end = line.data() + line.size();
    for (const char* start = line.data(); start <= end;) {
        const bool quoted = start > line.data() && start < end && (*start == '"' || *start == '\'');
        const std::string_view enders = quoted ? std::string_view(start++, 1) : separators;
        // Most tables have a single separator.
        const char* const last = enders.size() == 1 ? findByte(start, end, enders.front())
                                                    : std::find_first_of(start, end, enders.begin(), enders.end());
        fields.emplace_back(start, last - start);
        // The character after a closing quote is passed over as if it were the separator.
        start = quoted && last != end ? last + 2 : last + 1;
    }
}

char* CStringUtils::trim_it(char* text, size_t length) {
    char* first = std::find_if(text, text + length, [](unsigned char letter) { return letter > ' ' && letter <= '~'; });
    std::fill(text + trim({text, length}).size(), text + length, '\0');
    return first;
}

}  // namespace vantor2dpython
