#pragma once

#include <cstdint>
#include <string_view>

#include "engine/platform/Bitmap.h"

// The reader of ".pvr.ccz" files; docs/formats.md describes them. Any thread may use it.
namespace vantor2d {

// Holds the key of encrypted archives: four words, all zero until they are set.
struct ZipUtils {
    // Throws std::out_of_range unless the index is 0 to 3.
    static void setPvrEncryptionKeyPart(int index, uint32_t value);
    static void setPvrEncryptionKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3);
};

bool isTextureArchive(std::string_view bytes);

// Throws a std::exception for a wrong key and for any damage.
Bitmap decodeTextureArchive(std::string_view bytes);

}  // namespace vantor2d
