#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor2dpython {

using XxteaKey = std::array<uint32_t, 4>;

// The build's text-cipher key.
extern const XxteaKey _key;

// The corrected block TEA, in place: n > 1 encrypts n words, n < -1 decrypts -n words, and any other n does nothing.
void XXTEA(uint32_t* words, int64_t n, const XxteaKey& key = _key);

// Pads with zero bytes, encrypts, and writes upper-case hexadecimal. A text under 5 bytes gives an empty one.
std::string encryptText(std::string_view text, const XxteaKey& key = _key);
// The way back, up to the first zero byte. A pair that is not hexadecimal reads as the digits before its fault, or 0.
std::string decryptText(std::string_view digits, const XxteaKey& key = _key);

}  // namespace vantor2dpython
