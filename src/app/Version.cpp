/*
 * Compares dotted versions number by number to decide whether the game starts, downloads resources
 * or needs a new package, and which version is shown.
 */
#include "app/Version.h"

#include "app/ComFunc.h"

namespace vantor2d {
namespace {

std::vector<int> versionParts(const std::string& version) {
    std::vector<std::string> texts;
    CComFunc::string_2_array(".", version.c_str(), texts);
    std::vector<int> parts;
    parts.reserve(texts.size());
    for (const std::string& text : texts) parts.push_back(CComFunc::string_2_long(text.c_str(), 0));
    return parts;
}

}  // namespace

// Identical text answers DownloadResources before parsing. After that both need three parts:
// "1.2.3" against "2.0.0" needs a new package, "1.9.0" against "1.10.0" downloads since 9 < 10,
// and a local version that is level or ahead starts the game.
VersionVerdict judgeVersion(const std::string& local, const std::string& remote) {
    if (local == remote) return VersionVerdict::DownloadResources;
    const auto ours = versionParts(local);
    const auto theirs = versionParts(remote);
    if (ours.size() != 3 || theirs.size() != 3 || ours[0] < theirs[0]) return VersionVerdict::NeedsNewPackage;
    return ours < theirs ? VersionVerdict::DownloadResources : VersionVerdict::StartGame;
}

bool isBehindPackage(const std::string& local, const std::string& packaged) {
    const auto ours = versionParts(local);
    const auto theirs = versionParts(packaged);
    return ours.size() == theirs.size() ? ours < theirs : ours.size() < theirs.size();
}

// With equal part counts the higher version wins and a tie shows the local one. With unequal
// counts the one with fewer parts is shown.
std::string chooseShownVersion(const std::string& local, const std::string& packaged) {
    const auto ours = versionParts(local);
    const auto theirs = versionParts(packaged);
    const bool showsPackage = ours.size() == theirs.size() ? ours < theirs : ours.size() > theirs.size();
    return showsPackage ? packaged : local;
}

}  // namespace vantor2d
