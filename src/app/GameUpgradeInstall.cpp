#include <filesystem>
#include <utility>

#include "app/GameUpgrade.h"
#include "app/Version.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

namespace fs = std::filesystem;

constexpr int kPauseAfterInstalling = 100;

// Without a separator at the end, which would make removal follow a link.
constexpr const char* kGameFolders[] = {"bin", "fonts", "audio", "data", "ui", "images", "config"};

// clang-format off
constexpr const char* kInterfaceFolders[] = {
    "public", "hero", "hero/pic", "hero/card", "hero/panel", "hero/herohead", "troops", "battle", "iron", "login",
    "skill", "skilleffect", "pub", "map", "npc", "pay", "vip", "army", "recharge", "campaign", "cg", "guide", "shop"};
// clang-format on

std::string writablePath(const std::string& name = {}) {
    return FileUtils::getInstance().getWritablePath() + name;
}

bool hasWritableManifest() {
    return FileUtils::getInstance().isFileExist(writablePath(kProjectManifest));
}

// Not through the search paths, where the writable copy comes first.
std::string packagedManifestPath() {
    return FileUtils::getInstance().getPackageRoot() + kProjectManifest;
}

bool needsInstalling() {
    if (!hasWritableManifest()) return true;
    const Manifest local = Manifest::read(writablePath(kProjectManifest));
    const Manifest packaged = Manifest::read(packagedManifestPath());
    return local.manifestUrl != packaged.manifestUrl || isBehindPackage(local.version, packaged.version);
}

// The manifests go before the game folders, and the update's records after its files, so that a start that is killed
// on the way is followed by one that decides the same and still knows what to remove.
void emptyWritableFolder() {
    const std::string folder = writablePath();
    std::error_code ignored;
    if (folder.empty() || fs::equivalent(folder, FileUtils::getInstance().getPackageRoot(), ignored)) return;
    UpdateStore(folder).removeUpdates();
    for (const char* name : kGameFolders) fs::remove_all(folder + name, ignored);
    for (const char* name : {kProjectManifest, kVersionManifest}) fs::remove(folder + name, ignored);
}

void createFolders() {
    std::error_code ignored;
    for (const char* name : kGameFolders) fs::create_directories(writablePath(name), ignored);
    for (const char* name : kInterfaceFolders) fs::create_directories(writablePath("ui/") + name, ignored);
}

}  // namespace

// Before anything reads a file. Records that cannot say how to finish lead to a fresh installation. When the disk fails
// it, or a file cannot be removed or renamed, the asset manager tries again and reports no version until it works.
void GameUpgrade::finishInterruptedUpdate() {
    try {
        mustReinstall_ = UpdateStore(writablePath()).finishInstall() == UpdateStore::Finish::Damaged;
    } catch (const std::exception& error) {
        log("Cannot finish the last update: %s", error.what());
        cachesAreStale_ = true;
    }
}

void GameUpgrade::copyFileToWritePath() {
    if (std::exchange(mustReinstall_, false) || needsInstalling()) {
        emptyWritableFolder();
        createFolders();
        writePackFiles({"bin/game.ppk", "bin/system.ppk", kProjectManifest, kVersionManifest});
        cachesAreStale_ = true;
    }
    arm(kPreloadMusic, kPauseAfterInstalling);
}

void GameUpgrade::writePackFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string content = FileUtils::getInstance().getPackageData(name);
        if (!content.empty()) FileUtils::writeFileAtomically(writablePath(name), content);
    }
}

std::string GameUpgrade::getManifestPath() {
    return hasWritableManifest() ? writablePath(kProjectManifest) : packagedManifestPath();
}

std::string GameUpgrade::getCurVersion() {
    return "V" + chooseShownVersion(Manifest::read(getManifestPath()).version,
                                    Manifest::read(packagedManifestPath()).version);
}

}  // namespace vantor2d
