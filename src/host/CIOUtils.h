#pragma once

namespace vantor2dpython {

class CIOUtils {
public:
    // Copies a file out of the app package. The destination ends up whole or untouched; an empty file is not copied.
    bool CopyAssertFileToCwd(const char* packagePath, const char* destination);
};

}  // namespace vantor2dpython
