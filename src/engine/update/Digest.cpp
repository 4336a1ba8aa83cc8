/*
 * Hashes a stream in blocks of 64 KiB and writes the result as hexadecimal text; text and files
 * take the same path, so equal bytes give equal digests.
 */
#include "engine/update/Digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace vantor2d {
namespace {

std::string digestOf(std::istream& input) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    bool sound = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    char block[65536];
    while (sound && input.read(block, sizeof block).gcount() > 0) {
        sound = EVP_DigestUpdate(context.get(), block, input.gcount());
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!sound || !EVP_DigestFinal_ex(context.get(), digest, &length)) throw std::runtime_error("SHA-256 has failed");
    // The loop also ends when a read fails, as for a file that did not open. Only a stream that
    // reached its end has a digest worth returning.
    if (!input.eof()) return {};

    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // The high half of a byte comes first: 0x3f gives "3f".
    for (unsigned index = 0; index < length; ++index)
        text += {kDigits[digest[index] >> 4], kDigits[digest[index] & 15]};
    return text;
}

}  // namespace

std::string digestOfText(std::string_view text) {
    std::istringstream input{std::string(text)};
    return digestOf(input);
}

std::string digestOfFile(const std::string& path) {
    std::ifstream input(path, std::ios::binary);
    return digestOf(input);
}

}  // namespace vantor2d
