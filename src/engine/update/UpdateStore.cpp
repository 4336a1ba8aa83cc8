#include "engine/update/UpdateStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/update/Digest.h"
#include "engine/update/Unzip.h"
#include "engine/update/UpdateRecords.h"

namespace vantor2d {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace update_records;

void writeFile(const std::string& path, std::string_view bytes) {
    if (!FileUtils::writeFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
}

// Without this a power cut could keep a later step and lose an earlier one.
void syncToDisk(const fs::path& path) {
    if (const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC); descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

void removeFile(const std::string& folder, const std::string& path) {
    if (liesInside(folder, path)) unlink((folder + path).c_str());
}

// All that updates may have put in the writable folder, as far as the records still tell: those of the installed
// version, and those of one whose installation is under way.
Paths listAllWritten(const std::string& folder) {
    Paths paths = readLedger(folder);
    paths.merge(listFiles(Manifest::read(folder + kProjectManifest), readUnpacked(folder)));
    paths.merge(listFiles(readNextManifest(folder), readNextUnpacked(folder)));
    return paths;
}

// The ledger outlives the manifests and the journal, so that a reinstallation finds every file of an update even when
// those are lost. It names each file before the file is put in place.
void addToLedger(const std::string& folder, const Journal& journal) {
    Paths paths = listAllWritten(folder);
    paths.insert(journal.removals.begin(), journal.removals.end());
    for (const auto& [source, target] : journal.moves) paths.insert(target);
    std::erase_if(paths, [](const std::string& path) { return !UpdateStore::isSafePath(path); });
    writeFile(folder + kLedger, json(paths).dump());
}

// Unpacks a staged archive, whose files belong in the folder where the archive is said to lie.
Paths stageMembers(const std::string& folder, const std::string& path, const std::string& stagedPath) {
    Paths members;
    unzip(stagedPath, [&](const std::string& name) {
        const std::string member = FileUtils::fullPathFromRelativeFile(name, path);
        if (!UpdateStore::isSafePath(member)) throw ArchiveError(path + " holds the unsafe path " + name);
        members.insert(member);
        return folder + stagedName(member, path);
    });
    for (const std::string& member : members) syncToDisk(folder + stagedName(member, path));
    return members;
}

// What the new version no longer has. A module's byte code would outlive its source, so it goes too.
Paths findRemovals(Paths before, const Paths& after) {
    for (const std::string& path : Paths(before)) {
        if (path.ends_with(".py")) before.insert(path + 'c');
    }
    std::erase_if(before, [&](const std::string& path) { return after.contains(path); });
    return before;
}

// Where the new version has a file, the old one may have had a folder of only its own files, now removed.
void removeEmptyFolders(const fs::path& path) {
    if (!fs::is_directory(fs::symlink_status(path))) return;
    for (const auto& entry : fs::directory_iterator(path)) removeEmptyFolders(entry.path());
    fs::remove(path);
}

void carryOut(const std::string& folder, const Journal& journal) {
    for (const std::string& path : journal.removals) removeFile(folder, path);
    std::set<fs::path> folders;
    for (const auto& [source, target] : journal.moves) {
        const fs::path path = folder + target;
        folders.insert(path.parent_path());
        if (!fs::exists(fs::symlink_status(folder + source))) continue;
        removeEmptyFolders(path);
        fs::create_directories(path.parent_path());
        fs::rename(folder + source, path);
    }
    for (const fs::path& path : folders) syncToDisk(path);
}

}  // namespace

bool UpdateStore::isSafePath(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    if (first == kOwnFolder || first == kProjectManifest || first == kVersionManifest) return false;
    if (std::ranges::any_of(path, [](unsigned char byte) { return byte < ' ' || byte == '\\'; })) return false;
    const std::string names = '/' + std::string(path) + '/';
    return std::ranges::none_of(std::array{"//", "/./", "/../"},
                                [&](const char* step) { return names.find(step) != std::string::npos; });
}

std::string UpdateStore::getStagedPath(const std::string& path, const Asset& asset) const {
    return folder_ + stagedName(path, asset.sha256);
}

bool UpdateStore::holds(const std::string& path, const Asset& asset) const {
    return digestOfFile(getStagedPath(path, asset)) == asset.sha256;
}

Assets UpdateStore::getChanges(const Manifest& local, const Manifest& remote) const {
    Assets changes = remote.getChangesFrom(local);
    const Unpacked unpacked = readUnpacked(folder_);
    // An archive gives at least one file: a record that names none has lost them.
    const auto isInPlace = [&](const std::string& archive) {
        const auto found = unpacked.find(archive);
        std::error_code ignored;
        return found != unpacked.end() && !found->second.empty() &&
               std::ranges::all_of(found->second, [&](const std::string& member) {
                   return fs::is_regular_file(fs::symlink_status(folder_ + member, ignored)) &&
                          !passesThroughLink(folder_, member);
               });
    };
    for (const auto& [path, asset] : remote.files) {
        if (asset.unzip && !isInPlace(path)) changes.emplace(path, asset);
    }
    return changes;
}

void UpdateStore::install(const Manifest& local, const Manifest& remote, std::string_view remoteText) const {
    const Assets changes = getChanges(local, remote);
    auto unpacked = readUnpacked(folder_);
    // The ledger, and an installation that was cut short and whose journal is lost, also name what updates wrote.
    Paths before = listFiles(local, unpacked);
    before.merge(readLedger(folder_));
    before.merge(listFiles(readNextManifest(folder_), readNextUnpacked(folder_)));
    // Such a path, in a damaged record, is nothing to remove.
    std::erase_if(before, [&](const std::string& path) { return !liesInside(folder_, path); });
    std::erase_if(unpacked, [&](const auto& archive) {
        return !remote.files.contains(archive.first) || changes.contains(archive.first);
    });

    Journal journal;
    for (const auto& [path, asset] : changes) {
        if (asset.unzip) {
            unpacked[path] = stageMembers(folder_, path, getStagedPath(path, asset));
            for (const std::string& member : unpacked[path])
                journal.moves.emplace_back(stagedName(member, path), member);
        } else {
            journal.moves.emplace_back(stagedName(path, asset.sha256), path);
        }
    }
    journal.removals = findRemovals(before, listFiles(remote, unpacked));

    fs::create_directories(folder_ + kStaging);
    const auto stageText = [&](const char* path, std::string_view text) {
        writeFile(folder_ + journal.moves.emplace_back(stagedName(path, ""), path).first, text);
    };
    stageText(kUnpacked, json(unpacked).dump());
    stageText(kVersionManifest, remote.formatVersionManifest());
    stageText(kProjectManifest, addUnpacked(remoteText, unpacked));

    // Whatever would stop it is met now, while the old version is whole.
    if (std::string why = checkJournal(folder_, journal, remote, unpacked, before); !why.empty()) {
        throw std::runtime_error("cannot install the update: " + why);
    }
    syncToDisk(folder_ + kStaging);
    addToLedger(folder_, journal);
    syncToDisk(folder_ + kOwnFolder);
    writeFile(folder_ + kJournal, formatJournal(journal));
    syncToDisk(folder_ + kOwnFolder);
    if (!finishInstall()) throw std::runtime_error("cannot carry out the update");
}

bool UpdateStore::finishInstall() const {
    if (!fs::exists(fs::symlink_status(folder_ + kJournal))) return true;
    const std::optional<Journal> journal = readJournal(folder_ + kJournal);
    Paths written = readLedger(folder_);
    written.merge(listFiles(Manifest::read(folder_ + kProjectManifest), readUnpacked(folder_)));
    const std::string why =
        journal ? checkJournal(folder_, *journal, readNextManifest(folder_), readNextUnpacked(folder_), written)
                : "it cannot be read";
    if (!why.empty()) {
        log("The journal of the last update is damaged: %s", why.c_str());
        return false;
    }
    try {
        carryOut(folder_, *journal);
    } catch (const fs::filesystem_error& error) {
        if (isPassing(error.code())) throw;
        log("Cannot carry out the journal of the last update: %s", error.what());
        return false;
    }
    unlink((folder_ + kJournal).c_str());
    std::error_code ignored;
    fs::remove_all(fs::path(folder_ + kStaging).parent_path(), ignored);
    return true;
}

void UpdateStore::removeUpdates() const {
    for (const std::string& path : findRemovals(listAllWritten(folder_), {})) removeFile(folder_, path);
    // Before the records that listed those files: a start that follows a kill must find no manifest without them.
    for (const char* name : {kProjectManifest, kVersionManifest}) unlink((folder_ + name).c_str());
    std::error_code ignored;
    fs::remove_all(folder_ + kOwnFolder, ignored);
}

}  // namespace vantor2d
