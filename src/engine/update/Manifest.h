#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vantor2d {

inline constexpr const char* kProjectManifest = "project.manifest";
inline constexpr const char* kVersionManifest = "version.manifest";

struct Asset {
    int64_t size = 0;
    std::string sha256;  // In lower case.
    bool unzip = false;

    bool operator==(const Asset&) const = default;
};

// By path, relative to the writable folder. The paths are as the manifest gives them: not checked yet.
using Assets = std::map<std::string, Asset>;

// What "project.manifest" or "version.manifest" says (docs/formats.md). All empty when it could not be read.
struct Manifest {
    static constexpr size_t kLargestText = 16 << 20;

    static Manifest parse(std::string_view text);
    static Manifest read(const std::string& fullPath);

    bool isVersionLoaded() const { return !version.empty(); }
    // The files that the other manifest lacks or describes otherwise.
    Assets getChangesFrom(const Manifest& other) const;
    // Where a file is served, with its path percent-encoded.
    std::string getFileAddress(const std::string& path) const;
    // The text of the "version.manifest" that belongs to this manifest.
    std::string formatVersionManifest() const;

    std::string version;
    std::string versionUrl;
    std::string manifestUrl;
    std::string filesUrl;
    Assets files;
    bool listsFiles = false;
};

}  // namespace vantor2d
