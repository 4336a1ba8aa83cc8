#include "engine/update/UpdateStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/update/Digest.h"
#include "engine/update/Unzip.h"

namespace vantor2d {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kOwnFolder = ".update";
constexpr const char* kStaging = ".update/staging/";
constexpr const char* kJournal = ".update/journal.json";
constexpr const char* kUnpacked = ".update/unpacked.json";
constexpr const char* kLedger = ".update/ledger.json";

using Paths = std::set<std::string>;
// The files that each installed archive gave.
using Unpacked = std::map<std::string, Paths>;

// All paths are relative to the writable folder. No file is both removed and moved, so it can be replayed.
struct Journal {
    Paths removals;
    std::vector<std::pair<std::string, std::string>> moves;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Journal, removals, moves)

// Staged files lie side by side under digests, so the paths of two versions cannot get in each other's way.
std::string stagedName(const std::string& path, const std::string& origin) {
    return kStaging + digestOfText(origin + '\n' + path);
}

template <class T>
T readRecord(const std::string& path) {
    try {
        return json::parse(FileUtils::getInstance().getDataFromFile(path)).get<T>();
    } catch (const json::exception&) {
        return {};
    }
}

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

bool passesThroughLink(const std::string& folder, const std::string& path) {
    std::error_code ignored;
    for (size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
        if (fs::is_symlink(folder + path.substr(0, end), ignored)) return true;
    }
    return false;
}

void removeFile(const std::string& folder, const std::string& path) {
    if (UpdateStore::isSafePath(path) && !passesThroughLink(folder, path)) unlink((folder + path).c_str());
}

Paths listFiles(const Manifest& manifest, const Unpacked& unpacked) {
    Paths paths;
    for (const auto& [path, asset] : manifest.files) paths.insert(path);
    for (const auto& [archive, members] : unpacked) paths.insert(members.begin(), members.end());
    return paths;
}

// All that any update may have put in the writable folder, as far as its records still tell.
Paths listAllWritten(const std::string& folder) {
    Paths paths = readRecord<Paths>(folder + kLedger);
    paths.merge(listFiles(Manifest::read(folder + kProjectManifest), readRecord<Unpacked>(folder + kUnpacked)));
    for (const auto& [source, target] : readRecord<Journal>(folder + kJournal).moves) paths.insert(target);
    return paths;
}

// The ledger outlives the manifests and the journal, so that a reinstallation finds every file of an update even when
// those are lost. It names each file before the file is put in place.
void addToLedger(const std::string& folder, const Journal& journal) {
    Paths paths = listAllWritten(folder);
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

// Meets now, while the old version is whole, whatever could stop a rename.
void prepareTargets(const std::string& folder, const Journal& journal) {
    for (const auto& [source, target] : journal.moves) {
        if (passesThroughLink(folder, target)) throw std::runtime_error(target + " lies behind a link");
        fs::create_directories(fs::path(folder + target).parent_path());
    }
    for (const auto& [source, target] : journal.moves) {
        if (fs::is_directory(fs::symlink_status(folder + target))) throw std::runtime_error(target + " is a folder");
        if (!fs::exists(folder + source)) throw std::runtime_error(target + " is no longer staged");
    }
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

void UpdateStore::install(const Manifest& local, const Manifest& remote, std::string_view remoteText) const {
    const Assets changes = remote.getChangesFrom(local);
    auto unpacked = readRecord<Unpacked>(folder_ + kUnpacked);
    const Paths before = listFiles(local, unpacked);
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
    stageText(kProjectManifest, remoteText);

    prepareTargets(folder_, journal);
    syncToDisk(folder_ + kStaging);
    addToLedger(folder_, journal);
    syncToDisk(folder_ + kOwnFolder);
    writeFile(folder_ + kJournal, json(journal).dump());
    syncToDisk(folder_ + kOwnFolder);
    finishInstall();
}

void UpdateStore::finishInstall() const {
    if (!fs::exists(folder_ + kJournal)) return;
    const auto journal = readRecord<Journal>(folder_ + kJournal);
    if (journal.moves.empty()) {
        // Nobody can say which version is here. Without a manifest the folder is installed afresh.
        fs::remove(folder_ + kProjectManifest);
        throw std::runtime_error("cannot read the journal of the last update");
    }

    for (const std::string& path : journal.removals) removeFile(folder_, path);
    std::set<fs::path> folders;
    for (const auto& [source, target] : journal.moves) {
        const fs::path path = folder_ + target;
        folders.insert(path.parent_path());
        if (!fs::exists(folder_ + source)) continue;
        fs::create_directories(path.parent_path());
        fs::rename(folder_ + source, path);
    }
    for (const fs::path& folder : folders) syncToDisk(folder);
    fs::remove(folder_ + kJournal);
    std::error_code ignored;
    fs::remove_all(fs::path(folder_ + kStaging).parent_path(), ignored);
}

void UpdateStore::removeUpdates() const {
    for (const std::string& path : findRemovals(listAllWritten(folder_), {})) removeFile(folder_, path);
    std::error_code ignored;
    fs::remove_all(folder_ + kOwnFolder, ignored);
}

}  // namespace vantor2d
