/*
 * Reads the whole package file into memory before writing it, and returns false for empty bytes or
 * a failed write.
 */
#include "host/CIOUtils.h"

#include "engine/platform/FileUtils.h"

namespace vantor2dpython {

bool CIOUtils::CopyAssertFileToCwd(const char* packagePath, const char* destination) {
    using vantor2d::FileUtils;
    const std::string bytes = FileUtils::getInstance().getPackageData(packagePath);
    return !bytes.empty() && FileUtils::writeFileAtomically(destination, bytes);
}

}  // namespace vantor2dpython
