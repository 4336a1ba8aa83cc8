#include "services/data/Xxtea.h"

#include <gtest/gtest.h>

#include <bit>

namespace vantor2dpython {
namespace {

// Made by the npm package xxtea-node, which appends a text's length as one more word.
TEST(XxteaTest, AgreesWithAnotherImplementation) {
    const auto key = std::bit_cast<XxteaKey>(
        std::to_array({'s', 'a', 'm', 'p', 'l', 'e', '-', 't', 'e', 'x', 't', '-', 'k', 'e', 'y', '!'}));
    const std::pair<const char*, const char*> vectors[] = {
        {"1234\x04", "7D0C363D43AF6C80"},
        {"12345678\x08", "CD63280C0A7F6D7178977B00"},
        {"The quick brown fox jumps over the lazy dog.\x2C",
         "3870B989F9AB92C3BF2CEF4976F1E219F2FF83C00700EC5E0F94C4DC086E97B6B27C35D883149BF0939F293BC23DEFEC"},
    };
    for (const auto& [text, digits] : vectors) {
        EXPECT_EQ(encryptText(text, key), digits);
        EXPECT_EQ(decryptText(digits, key), text);
    }
}

}  // namespace
}  // namespace vantor2dpython
