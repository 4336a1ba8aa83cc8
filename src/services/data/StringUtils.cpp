#include "services/data/StringUtils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vantor2dpython {

namespace {

// The first `ender` from `from` on, else `end`. Eight bytes a step: a byte equal to it becomes zero, and the lowest
// byte that borrows when one is taken from each is the first zero (later ones may borrow falsely).
const char* findByte(const char* from, const char* end, char ender) {
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighBits = kOnes << 7;
    const uint64_t pattern = kOnes * static_cast<uint8_t>(ender);
    for (; end - from >= 8; from += 8) {
        uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        word ^= pattern;
        if (const uint64_t zeros = (word - kOnes) & ~word & kHighBits) return from + std::countr_zero(zeros) / 8;
    }
    while (from != end && *from != ender) ++from;
    return from;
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
