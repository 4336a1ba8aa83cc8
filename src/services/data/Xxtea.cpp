#include "services/data/Xxtea.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "BuildSettings.h"

namespace vantor2dpython {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr size_t kShortestText = 5;
constexpr size_t kFewestDigits = 9;

constexpr XxteaKey wordsOf(std::string_view bytes) {
    XxteaKey key{};
    for (size_t i = 0; i < sizeof key; ++i) key[i / 4] |= uint32_t{static_cast<uint8_t>(bytes[i])} << (i % 4 * 8);
    return key;
}

// What one cycle adds to the word at p, from its two neighbours in the ring of words.
uint32_t mix(const uint32_t* words, size_t count, size_t p, uint32_t sum, const XxteaKey& key) {
    const uint32_t y = words[p + 1 < count ? p + 1 : 0];
    const uint32_t z = words[(p > 0 ? p : count) - 1];
    const uint32_t e = (sum >> 2) & 3;
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

}  // namespace

constexpr XxteaKey _key = wordsOf(kestar::settings::kTextCipherKey);

void XXTEA(uint32_t* words, int64_t n, const XxteaKey& key) {
    const auto count = static_cast<size_t>(n < 0 ? -n : n);
    if (count < 2) return;
    const auto cycles = static_cast<uint32_t>(6 + 52 / count);
    if (n > 0) {
        for (uint32_t cycle = 1; cycle <= cycles; ++cycle) {
            for (size_t p = 0; p < count; ++p) words[p] += mix(words, count, p, cycle * kDelta, key);
        }
    } else {
        for (uint32_t cycle = cycles; cycle > 0; --cycle) {
            for (size_t p = count; p-- > 0;) words[p] -= mix(words, count, p, cycle * kDelta, key);
        }
    }
}

std::string encryptText(std::string_view text, const XxteaKey& key) {
    if (text.size() < kShortestText) return {};
    std::vector<uint32_t> words((text.size() + 3) / 4);
    std::memcpy(words.data(), text.data(), text.size());
    XXTEA(words.data(), std::ssize(words), key);

    std::string digits;
    digits.reserve(words.size() * 8);
    for (const uint32_t word : words) {
        for (const int shift : {4, 0, 12, 8, 20, 16, 28, 24}) digits += "0123456789ABCDEF"[word >> shift & 15];
    }
    return digits;
}

std::string decryptText(std::string_view digits, const XxteaKey& key) {
    if (digits.size() < kFewestDigits) return {};
    // The spare word takes the bytes after the last whole one, and ends the text.
    std::vector<uint32_t> words(digits.size() / 8 + 1);
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    for (size_t i = 0; i + 2 <= digits.size(); i += 2) {
        std::from_chars(digits.data() + i, digits.data() + i + 2, bytes[i / 2], 16);
    }
    XXTEA(words.data(), 1 - std::ssize(words), key);
    return reinterpret_cast<const char*>(bytes);
}

}  // namespace vantor2dpython
