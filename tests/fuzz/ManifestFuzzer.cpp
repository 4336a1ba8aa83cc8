// Fuzzes: engine/update

#include <cstdlib>

#include "engine/update/Manifest.h"

using namespace vantor2d;

// Whatever is accepted can be written as a version manifest, and no path adds a query or a fragment to its address.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const Manifest manifest = Manifest::parse({bytes, size});
    if (Manifest::parse(manifest.formatVersionManifest()).version != manifest.version) std::abort();
    for (const auto& [path, asset] : manifest.getChangesFrom({})) {
        const std::string address = manifest.getFileAddress(path);
        if (asset.size < 0 || address.find_first_of("?# ", manifest.filesUrl.size()) != std::string::npos) std::abort();
    }
    return 0;
}
