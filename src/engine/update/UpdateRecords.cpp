#include "engine/update/UpdateRecords.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/update/Digest.h"
#include "engine/update/UpdateStore.h"

namespace vantor2d::update_records {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Journal, removals, moves)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole file, or the value of `key` in it.
template <class T>
std::optional<T> readRecord(const std::string& path, const char* key = nullptr) {
    try {
        const json record = json::parse(FileUtils::getInstance().getDataFromFile(path));
        return (key ? record.at(key) : record).get<T>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// As a log can show it, whatever bytes it holds.
std::string quoted(const std::string& path) {
    return json(path).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool liesInFolderOf(const std::string& member, const std::string& archive) {
    const std::string folder = archive.substr(0, archive.rfind('/') + 1);
    return member.starts_with(folder) && UpdateStore::isSafePath(member);
}

constexpr const char* kUnpackedKey = "unpacked";

Unpacked readCheckedUnpacked(const std::string& path, const char* key) {
    Unpacked unpacked = readRecord<Unpacked>(path, key).value_or(Unpacked{});
    std::erase_if(unpacked, [](const auto& archive) {
        return !UpdateStore::isSafePath(archive.first) ||
               !std::ranges::all_of(archive.second,
                                    [&](const std::string& member) { return liesInFolderOf(member, archive.first); });
    });
    return unpacked;
}

Unpacked readUnpackedOf(const std::string& record, const std::string& manifest) {
    Unpacked unpacked = readCheckedUnpacked(record, nullptr);
    for (auto& [archive, members] : readCheckedUnpacked(manifest, kUnpackedKey)) unpacked[archive].merge(members);
    return unpacked;
}

// The moves that installing this version may make.
std::set<Move> listAllowedMoves(const Manifest& next, const Unpacked& nextUnpacked) {
    std::set<Move> moves;
    for (const auto& [path, asset] : next.files) {
        if (!asset.unzip && UpdateStore::isSafePath(path)) moves.emplace(stagedName(path, asset.sha256), path);
    }
    for (const auto& [archive, members] : nextUnpacked) {
        const auto listed = next.files.find(archive);
        if (listed == next.files.end() || !listed->second.unzip) continue;
        for (const std::string& member : members) moves.emplace(stagedName(member, archive), member);
    }
    for (const char* record : {kUnpacked, kVersionManifest, kProjectManifest}) {
        moves.emplace(stagedName(record, ""), record);
    }
    return moves;
}

bool wasWritten(const std::string& path, const Paths& written) {
    // A module's byte code, which the interpreter may have written beside an update's source.
    return written.contains(path) || (path.ends_with(".pyc") && written.contains(path.substr(0, path.size() - 1)));
}

// Whether the folder at `path` holds nothing but folders and files that are removed.
bool emptiesWithRemovals(const std::string& folder, const std::string& path, const Paths& removals) {
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder + path, failed)) {
        const std::string inner = path + '/' + entry.path().filename().string();
        const bool empties = fs::is_directory(entry.symlink_status(failed))
                                 ? emptiesWithRemovals(folder, inner, removals)
                                 : removals.contains(inner);
        if (!empties) return false;
    }
    return !failed;
}

// What lies at the path, without following a link: none when the system cannot say, for one that is too long.
fs::file_type typeAt(const std::string& path) {
    std::error_code failed;
    const fs::file_type type = fs::symlink_status(path, failed).type();
    if (type == fs::file_type::none && isPassing(failed))
        throw fs::filesystem_error("cannot look at a file", path, failed);
    return type;
}

// Whether the rename can be made once the removals have been.
std::string checkMove(const std::string& folder, const Move& move, const Paths& removals) {
    const auto& [source, target] = move;
    const fs::file_type staged = typeAt(folder + source);
    if (staged == fs::file_type::not_found) {
        // The manifest also names what each archive gave, and nothing reads the short manifest: either may be lost.
        if (target == kUnpacked || target == kVersionManifest) return {};
        if (typeAt(folder + target) == fs::file_type::regular) return {};
        return quoted(target) + " is neither staged nor in place";
    }
    if (staged != fs::file_type::regular) return quoted(source) + " is not a file";
    for (size_t end = target.find('/'); end != std::string::npos; end = target.find('/', end + 1)) {
        const std::string step = target.substr(0, end);
        const fs::file_type type = typeAt(folder + step);
        if (type != fs::file_type::not_found && type != fs::file_type::directory && !removals.contains(step)) {
            return quoted(step) + " stands where " + quoted(target) + " goes";
        }
    }
    const fs::file_type there = typeAt(folder + target);
    if (there == fs::file_type::none) return "cannot look at " + quoted(target);
    if (there == fs::file_type::directory && !emptiesWithRemovals(folder, target, removals)) {
        return quoted(target) + " is a folder that holds files";
    }
    return {};
}

}  // namespace

std::string stagedName(const std::string& path, const std::string& origin) {
    return kStaging + digestOfText(origin + '\n' + path);
}

bool isPassing(const std::error_code& error) {
    static constexpr std::array kPassing{ENOSPC, EDQUOT, EIO, EROFS, ENOMEM, EMFILE, ENFILE, EBUSY, EINTR, EAGAIN};
    return std::ranges::find(kPassing, error.value()) != kPassing.end();
}

bool passesThroughLink(const std::string& folder, const std::string& path) {
    std::error_code ignored;
    for (size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
        if (fs::is_symlink(folder + path.substr(0, end), ignored)) return true;
    }
    return false;
}

bool liesInside(const std::string& folder, const std::string& path) {
    return UpdateStore::isSafePath(path) && !passesThroughLink(folder, path);
}

Paths readLedger(const std::string& folder) {
    Paths paths = readRecord<Paths>(folder + kLedger).value_or(Paths{});
    std::erase_if(paths, [](const std::string& path) { return !UpdateStore::isSafePath(path); });
    return paths;
}

std::string addUnpacked(std::string_view manifestText, const Unpacked& unpacked) {
    json manifest = json::parse(manifestText);
    manifest[kUnpackedKey] = unpacked;
    return manifest.dump();
}

Unpacked readUnpacked(const std::string& folder) {
    return readUnpackedOf(folder + kUnpacked, folder + kProjectManifest);
}

std::optional<Journal> readJournal(const std::string& fullPath) {
    return readRecord<Journal>(fullPath);
}

std::string formatJournal(const Journal& journal) {
    return json(journal).dump();
}

Manifest readNextManifest(const std::string& folder) {
    const std::string staged = folder + stagedName(kProjectManifest, "");
    return Manifest::read(fs::exists(staged) ? staged : folder + kProjectManifest);
}

Unpacked readNextUnpacked(const std::string& folder) {
    const auto next = [&](const char* record) {
        const std::string staged = folder + stagedName(record, "");
        return fs::exists(staged) ? staged : folder + record;
    };
    return readUnpackedOf(next(kUnpacked), next(kProjectManifest));
}

Paths listFiles(const Manifest& manifest, const Unpacked& unpacked) {
    Paths paths;
    for (const auto& [path, asset] : manifest.files) paths.insert(path);
    for (const auto& [archive, members] : unpacked) paths.insert(members.begin(), members.end());
    return paths;
}

std::string checkJournal(const std::string& folder, const Journal& journal, const Manifest& next,
                         const Unpacked& nextUnpacked, const Paths& written) {
    // The manifest goes last: once it is in place, the version is the new one.
    if (journal.moves.empty() || journal.moves.back() != Move(stagedName(kProjectManifest, ""), kProjectManifest)) {
        return "it does not end with the manifest";
    }
    const std::set<Move> allowed = listAllowedMoves(next, nextUnpacked);
    Paths targets;
    for (const auto& move : journal.moves) {
        const auto& [source, target] = move;
        if (!allowed.contains(move)) return quoted(source) + " is no staged file of " + quoted(target);
        if (!targets.insert(target).second) return quoted(target) + " is moved twice";
        if (passesThroughLink(folder, source) || passesThroughLink(folder, target)) {
            return quoted(target) + " lies behind a link";
        }
    }
    const Paths kept = listFiles(next, nextUnpacked);
    for (const std::string& path : journal.removals) {
        if (!liesInside(folder, path)) return "the removal " + quoted(path) + " leads out of the folder";
        if (kept.contains(path) || targets.contains(path)) return "it removes " + quoted(path) + " of the new version";
        // One that cannot be looked at cannot be removed either, and is as good as missing.
        const fs::file_type type = typeAt(folder + path);
        if (type != fs::file_type::not_found && type != fs::file_type::none && !wasWritten(path, written)) {
            return "it removes " + quoted(path) + ", which no update wrote";
        }
    }
    for (const auto& move : journal.moves) {
        if (std::string why = checkMove(folder, move, journal.removals); !why.empty()) return why;
    }
    return {};
}

}  // namespace vantor2d::update_records
