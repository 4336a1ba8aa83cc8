/*
 * Turns manifest text into a Manifest, compares the file lists of two manifests and builds
 * download addresses. Parsing is all or nothing: a missing key, a wrong type or one bad file entry
 * gives an empty Manifest, which isVersionLoaded reports. Sizes and digests are therefore in one
 * form by the time getChangesFrom compares them.
 */
#include "engine/update/Manifest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

using nlohmann::json;

constexpr size_t kDigestLength = 64;
constexpr uint64_t kLargestFile = uint64_t{1} << 40;

Asset parseAsset(const json& entry) {
    const json& size = entry.at("size");
    std::string digest = entry.at("sha256");
    // Assets are compared as plain strings, so "AB" and "ab" must become the same digest here.
    std::ranges::transform(digest, digest.begin(), [](unsigned char digit) { return std::tolower(digit); });
    // Negative numbers and fractions are not unsigned in JSON, and the upper limit keeps the size
    // within int64_t.
    if (!size.is_number_unsigned() || size.get<uint64_t>() > kLargestFile || digest.size() != kDigestLength ||
        digest.find_first_not_of("0123456789abcdef") != std::string::npos) {
        throw std::invalid_argument("not a size and a digest");
    }
    return {size, digest, entry.value("unzip", false)};
}

}  // namespace

Manifest Manifest::parse(std::string_view text) {
    if (text.size() > kLargestText) return {};
    try {
        const json root = json::parse(text);
        Manifest manifest{root.at("version"), root.at("versionUrl"), root.at("manifestUrl")};
        // Without "files" the manifest is still valid, and listsFiles tells it from one whose list
        // is empty. With "files", a missing "filesUrl" throws.
        if (const auto files = root.find("files"); files != root.end()) {
            manifest.filesUrl = root.at("filesUrl");
            manifest.listsFiles = true;
            for (const auto& [path, entry] : files->get_ref<const json::object_t&>()) {
                manifest.files[path] = parseAsset(entry);
            }
        }
        return manifest;
    } catch (const std::exception&) {
        return {};
    }
}

Manifest Manifest::read(const std::string& fullPath) {
    return parse(FileUtils::getInstance().getDataFromFile(fullPath));
}

Assets Manifest::getChangesFrom(const Manifest& other) const {
    Assets changes;
    for (const auto& [path, asset] : files) {
        const auto known = other.files.find(path);
        // A change of the unzip flag alone counts too. Files that only the other manifest has are
        // not reported.
        if (known == other.files.end() || known->second != asset) changes.emplace(path, asset);
    }
    return changes;
}

std::string Manifest::getFileAddress(const std::string& path) const {
    std::string address = filesUrl;
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        // Each name is escaped by itself, since escaping the whole path would encode its slashes
        // as well: "a b/c" becomes "a%20b/c".
        const std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(nullptr, name.c_str(), 0),
                                                                  curl_free);
        if (escaped) address += escaped.get();
        if (!names.eof()) address += '/';
    }
    return address;
}

std::string Manifest::formatVersionManifest() const {
    return json{{"version", version}, {"versionUrl", versionUrl}, {"manifestUrl", manifestUrl}}.dump(2) + '\n';
}

}  // namespace vantor2d
