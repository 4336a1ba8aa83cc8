#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace vantor2d {

// What the asset manager tells its listeners.
struct AssetsEvent : Ref {
    enum class Code : int32_t {
        NoLocalManifest = 0,
        ManifestDownloadFailed = 1,
        ManifestParseFailed = 2,
        NewVersionFound = 3,
        AlreadyUpToDate = 4,
        // The first of an update names no asset.
        Progress = 5,
        AssetUpdated = 6,
        AssetFailed = 7,
        UpdateFinished = 8,
        UpdateFailed = 9,
        DecompressFailed = 10,
    };

    Code code = Code::NoLocalManifest;
    std::string assetId;
    // Of the update's bytes, and of its files.
    float percent = 0;
    float percentByFile = 0;
    double totalBytes = 0;
    double fileBytesReceived = 0;
    double bytesReceived = 0;
};

}  // namespace vantor2d
