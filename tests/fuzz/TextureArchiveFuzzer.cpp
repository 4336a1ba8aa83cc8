// Fuzzes: engine/platform

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/platform/TextureArchive.h"

using namespace vantor2d;

namespace {

void check(std::string_view archive) {
    try {
        const Bitmap bitmap = decodeTextureArchive(archive);
        if (bitmap.pixels.size() != size_t{bitmap.hasAlpha ? 4u : 3u} * bitmap.width * bitmap.height) std::abort();
    } catch (const std::exception&) {
        return;
    }
}

std::string archiveOf(std::string_view texture) {
    uLongf size = compressBound(texture.size());
    std::string body(size, '\0');
    compress2(reinterpret_cast<Bytef*>(body.data()), &size, reinterpret_cast<const Bytef*>(texture.data()),
              texture.size(), Z_BEST_SPEED);
    return std::string("KTA1").append(20, '\0').append(body, 0, size);
}

}  // namespace

// No mutation gets past zlib's checksum, so the input is also tried as the texture in a sound archive.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    check({bytes, size});
    check(archiveOf({bytes, size}));
    return 0;
}
