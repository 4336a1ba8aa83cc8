#include "engine/update/UpdateStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/update/Digest.h"
#include "engine/update/Unzip.h"
#include "engine/update/UpdateRecords.h"

namespace vantor2d {
namespace {

namespace fs = std::filesystem;
using namespace update_records;

// Enough for what a file held before an update and what the update puts there, and one more.
constexpr size_t kContentsKept = 3;

void writeFile(const std::string& path, std::string_view bytes) {
    if (!FileUtils::writeFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
}

[[noreturn]] void throwError(const std::string& what, const std::string& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Without this a power cut could keep a later step and lose an earlier one. A file system that cannot sync a folder
// (EINVAL) offers nothing better.
void syncToDisk(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throwError("cannot open to sync", path);
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    close(descriptor);
    errno = error;
    if (!synced) throwError("cannot sync", path);
}

// A file that is gone already is removed; any other failure leaves the version unfinished.
void removeFile(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) throwError("cannot remove a file", path);
}

void logKept(const std::string& path) {
    log("Keeps %s, which no update wrote", path.c_str());
}

// The ledger outlives the manifests and the journal, so that a reinstallation finds every file of an update even when
// those are lost. It gives each file that the journal puts in place what it holds before and after, so that a start
// that finds the journal half carried out knows both, and keeps a file that no later version has until it is removed.
Written extendLedger(Written written, const Journal& journal, const Paths& after) {
    for (const auto& [source, target, content] : journal.moves) {
        if (!UpdateStore::isSafePath(target)) continue;
        std::vector<Content>& contents = written[target];
        std::erase(contents, content);
        contents.push_back(content);
    }
    std::erase_if(written, [&](const auto& entry) {
        return !UpdateStore::isSafePath(entry.first) ||
               (!after.contains(entry.first) && !journal.removals.contains(entry.first));
    });
    for (auto& [path, contents] : written) {
        if (contents.size() > kContentsKept) contents.erase(contents.begin(), contents.end() - kContentsKept);
    }
    return written;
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
    for (const std::string& path : journal.removals) {
        if (liesInside(folder, path)) removeFile(folder + path);
    }
    std::set<fs::path> folders;
    for (const auto& [source, target, content] : journal.moves) {
        const fs::path path = folder + target;
        folders.insert(path.parent_path());
        if (!fs::exists(fs::symlink_status(folder + source))) continue;
        removeEmptyFolders(path);
        fs::create_directories(path.parent_path());
        fs::rename(folder + source, path);
    }
    for (const fs::path& path : folders) syncToDisk(path);
}

// The moves that can neither be made nor have been: their staged file does not hold what the journal says, or it is
// gone and the target does not hold it either. A power cut may have lost a write, or something damaged the file since.
std::vector<Move> findDamagedFiles(const std::string& folder, const Journal& journal) {
    std::vector<Move> damaged;
    for (const Move& move : journal.moves) {
        const std::string staged = folder + move.source;
        const bool isStaged = fs::exists(fs::symlink_status(staged));
        if (!isStaged && isSpareRecord(move.target)) continue;
        if (Content::ofFile(isStaged ? staged : folder + move.target) != move.content) damaged.push_back(move);
    }
    return damaged;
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
    Written written = listWritten(folder_);
    Paths before;
    for (const auto& [path, contents] : written) {
        if (liesInside(folder_, path)) before.insert(path);
    }
    std::erase_if(unpacked, [&](const auto& archive) {
        return !remote.files.contains(archive.first) || changes.contains(archive.first);
    });

    Journal journal;
    for (const auto& [path, asset] : changes) {
        if (asset.unzip) {
            unpacked[path] = stageMembers(folder_, path, getStagedPath(path, asset));
            for (const std::string& member : unpacked[path]) {
                const std::string staged = stagedName(member, path);
                Content content = Content::ofFile(folder_ + staged);
                if (!content.isKnown()) throw std::runtime_error("cannot read the unpacked " + member);
                journal.moves.push_back({staged, member, std::move(content)});
            }
        } else {
            journal.moves.push_back({stagedName(path, asset.sha256), path, Content::of(asset)});
        }
    }
    // What the player has put in place of a file that the new version drops stays, and so does what it has put where
    // the new version has a file, or on the way there. A path that leads out of the folder is for the check.
    Paths kept;
    const Paths after = listFiles(remote, unpacked);
    for (const std::string& path : findRemovals(before, after)) {
        const Owner owner = findOwner(folder_, path, written);
        if (owner == Owner::Update) journal.removals.insert(path);
        if (owner == Owner::Player) kept.insert(path);
    }
    std::erase_if(journal.moves, [&](const Move& move) {
        if (!liesInside(folder_, move.target)) return false;
        std::string obstacle = findObstacle(folder_, move.target, journal.removals);
        std::error_code ignored;
        const fs::file_type there = fs::symlink_status(folder_ + move.target, ignored).type();
        if (obstacle.empty() && there != fs::file_type::not_found && there != fs::file_type::directory &&
            findOwner(folder_, move.target, written) == Owner::Player) {
            obstacle = move.target;
        }
        if (!obstacle.empty()) kept.insert(obstacle);
        return !obstacle.empty();
    });
    for (const std::string& path : kept) logKept(path);

    fs::create_directories(folder_ + kStaging);
    const auto stageText = [&](const char* path, std::string_view text) {
        const Move& move = journal.moves.emplace_back(stagedName(path, ""), path, Content::ofText(text));
        writeFile(folder_ + move.source, text);
    };
    const Written ledger = extendLedger(written, journal, after);
    stageText(kUnpacked, formatUnpacked(unpacked));
    stageText(kVersionManifest, remote.formatVersionManifest());
    stageText(kProjectManifest, addRecords(remoteText, unpacked, ledger));

    // Whatever would stop it is met now, while the old version is whole.
    if (std::string why = checkJournal(folder_, journal, remote, unpacked, written); !why.empty()) {
        throw std::runtime_error("cannot install the update: " + why);
    }
    // A journal must never reach the disk before the files that it names.
    for (const Move& move : journal.moves) syncToDisk(folder_ + move.source);
    syncToDisk(folder_ + kStaging);
    writeFile(folder_ + kLedger, formatLedger(ledger));
    removeFile(folder_ + kBegun);
    syncToDisk(folder_ + kOwnFolder);
    writeFile(folder_ + kJournal, formatJournal(journal));
    syncToDisk(folder_ + kOwnFolder);
    if (finishInstall() != Finish::Done) throw std::runtime_error("cannot carry out the update");
}

UpdateStore::Finish UpdateStore::finishInstall() const {
    if (!fs::exists(fs::symlink_status(folder_ + kJournal))) return Finish::Done;
    const std::optional<Journal> journal = readJournal(folder_ + kJournal);
    const std::string why = journal ? checkJournal(folder_, *journal, readNextManifest(folder_),
                                                   readNextUnpacked(folder_), listWritten(folder_))
                                    : "it cannot be read";
    if (!why.empty()) {
        log("The journal of the last update is damaged: %s", why.c_str());
        return Finish::Damaged;
    }
    const bool begun = fs::exists(fs::symlink_status(folder_ + kBegun));
    if (const std::vector<Move> damaged = findDamagedFiles(folder_, *journal); !damaged.empty()) {
        for (const Move& move : damaged) log("The staged file of %s is damaged", move.target.c_str());
        if (begun) return Finish::Damaged;
        for (const Move& move : damaged) removeFile(folder_ + move.source);
        removeFile(folder_ + kJournal);
        return Finish::Unfinished;
    }
    if (!begun) {
        writeFile(folder_ + kBegun, "");
        syncToDisk(folder_ + kOwnFolder);
    }
    carryOut(folder_, *journal);
    removeFile(folder_ + kJournal);
    removeFile(folder_ + kBegun);
    std::error_code ignored;
    fs::remove_all(fs::path(folder_ + kStaging).parent_path(), ignored);
    return Finish::Done;
}

void UpdateStore::removeUpdates() const {
    const Written written = listWritten(folder_);
    Paths paths;
    for (const auto& [path, contents] : written) paths.insert(path);
    bool removedAll = true;
    for (const std::string& path : findRemovals(paths, {})) {
        const Owner owner = findOwner(folder_, path, written);
        if (owner == Owner::Player) logKept(path);
        if (owner != Owner::Update || unlink((folder_ + path).c_str()) == 0 || errno == ENOENT) continue;
        log("Cannot remove %s: %s", path.c_str(), std::strerror(errno));
        removedAll = false;
    }
    // Before the records that listed those files: a start that follows a kill must find no manifest without them.
    for (const char* name : {kProjectManifest, kVersionManifest}) unlink((folder_ + name).c_str());
    std::error_code ignored;
    if (removedAll) {
        fs::remove_all(folder_ + kOwnFolder, ignored);
        return;
    }
    // The ledger stays, so that the files that could not be removed are tried again by the next installation.
    for (const char* name : {kJournal, kBegun, kUnpacked}) fs::remove(folder_ + name, ignored);
    fs::remove_all(fs::path(folder_ + kStaging).parent_path(), ignored);
}

}  // namespace vantor2d
