/*
 * Reads, formats and checks the records that tell an update's own files from the player's.
 * listWritten gathers which contents updates have written to which path, and findOwner compares a
 * file on the disk with these claims. checkJournal uses both, with the next manifest and its
 * unpacked lists, to decide whether a journal of removals and renames may be carried out. The code
 * here only reads the disk; formatted records go back to the caller as text. Folder arguments are
 * joined to paths as they are, so they must end in a slash.
 */
#include "engine/update/UpdateRecords.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/update/Digest.h"
#include "engine/update/UpdateStore.h"

namespace vantor2d::update_records {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr size_t kDigestLength = 64;
constexpr int64_t kLargestFile = int64_t{1} << 40;

json readJson(const std::string& path) {
    try {
        // Text that does not parse gives null. Callers need no case for it: null is neither an
        // array nor an object, and at() on it throws a json::exception.
        return json::parse(FileUtils::getInstance().getDataFromFile(path));
    } catch (const json::exception&) {
        return nullptr;
    }
}

// As a log can show it, whatever bytes it holds.
std::string quoted(const std::string& path) {
    // A plain dump throws on bytes that are not UTF-8; this one replaces them.
    return json(path).dump(-1, ' ', false, json::error_handler_t::replace);
}

json formatContent(const Content& content) {
    return json::array({content.size, content.sha256});
}

// Unknown when the entry is not a size and a digest.
Content parseContent(const json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_unsigned() || !entry[1].is_string()) return {};
    const auto size = entry[0].get<uint64_t>();
    const auto& digest = entry[1].get_ref<const std::string&>();
    // The limit also keeps the cast to int64_t below from overflowing.
    if (size > kLargestFile || digest.size() != kDigestLength ||
        digest.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return {};
    }
    return {static_cast<int64_t>(size), digest};
}

void addContent(std::vector<Content>& contents, const Content& content) {
    // Unknown contents are left out because ofFile gives an unknown one for a file it cannot read,
    // and findOwner could then take the two for a match.
    if (content.isKnown() && std::ranges::find(contents, content) == contents.end()) contents.push_back(content);
}

bool liesInFolderOf(const std::string& member, const std::string& archive) {
    // For "a/b/pack.zip" the folder is "a/b/". For an archive at the top, rfind gives npos, adding
    // 1 wraps to 0, and the folder is empty, so members may lie anywhere that isSafePath allows.
    const std::string folder = archive.substr(0, archive.rfind('/') + 1);
    return member.starts_with(folder) && UpdateStore::isSafePath(member);
}

constexpr const char* kUnpackedKey = "unpacked";
constexpr const char* kLedgerKey = "ledger";

Unpacked readCheckedUnpacked(const std::string& path, const char* key) {
    Unpacked unpacked;
    try {
        const json record = readJson(path);
        // Without a key the whole record is the map; with one, the map is a part of a manifest. A
        // missing key or a wrong type empties the result.
        unpacked = (key ? record.at(key) : record).get<Unpacked>();
    } catch (const json::exception&) {
        return {};
    }
    // One bad member drops its archive with the whole list, not just that member.
    std::erase_if(unpacked, [](const auto& archive) {
        return !UpdateStore::isSafePath(archive.first) ||
               !std::ranges::all_of(archive.second,
                                    [&](const std::string& member) { return liesInFolderOf(member, archive.first); });
    });
    return unpacked;
}

Unpacked readUnpackedOf(const std::string& record, const std::string& manifest) {
    Unpacked unpacked = readCheckedUnpacked(record, nullptr);
    // Both sources are united, so an archive that only one of them knows still counts.
    for (auto& [archive, members] : readCheckedUnpacked(manifest, kUnpackedKey)) unpacked[archive].merge(members);
    return unpacked;
}

Written parseLedger(const json& record) {
    // Two forms are read: an array of bare paths, or an object that gives each path its list of
    // sizes and digests. A bare path gets no contents, and findOwner does not accept it as proof
    // that an update wrote the file.
    Written ledger;
    if (record.is_array()) {
        for (const json& path : record) {
            if (path.is_string()) ledger[path.get<std::string>()];
        }
    } else if (record.is_object()) {
        for (const auto& [path, contents] : record.items()) {
            std::vector<Content>& known = ledger[path];
            if (!contents.is_array()) continue;
            for (const json& content : contents) addContent(known, parseContent(content));
        }
    }
    std::erase_if(ledger, [](const auto& entry) { return !UpdateStore::isSafePath(entry.first); });
    return ledger;
}

void addWritten(Written& written, const Written& more) {
    for (const auto& [path, contents] : more) {
        std::vector<Content>& known = written[path];
        for (const Content& content : contents) addContent(known, content);
    }
}

// The ledger's copy in a manifest, or what a manifest without one lists.
Written readWrittenOf(const std::string& manifestPath) {
    const json manifest = readJson(manifestPath);
    // When there is a ledger copy, the manifest's own file list is not consulted.
    if (manifest.is_object() && manifest.contains(kLedgerKey)) return parseLedger(manifest[kLedgerKey]);
    Written written;
    for (const auto& [path, asset] : Manifest::read(manifestPath).files) {
        if (UpdateStore::isSafePath(path)) addContent(written[path], Content::of(asset));
    }
    return written;
}

// The moves that installing this version may make, each with the content that it must bring where the version says.
std::map<std::pair<std::string, std::string>, Content> listAllowedMoves(const Manifest& next,
                                                                        const Unpacked& nextUnpacked) {
    // The key is the pair of staged name and target. An unknown Content as the value means that
    // the journal's own size and digest are not compared with anything.
    std::map<std::pair<std::string, std::string>, Content> moves;
    for (const auto& [path, asset] : next.files) {
        if (!asset.unzip && UpdateStore::isSafePath(path)) {
            // The digest is part of the staged name, so a file staged for another version of the
            // same path does not match.
            moves.emplace(std::pair(stagedName(path, asset.sha256), path), Content::of(asset));
        }
    }
    for (const auto& [archive, members] : nextUnpacked) {
        const auto listed = next.files.find(archive);
        // Members count only while the next manifest still lists their archive as one to unpack.
        if (listed == next.files.end() || !listed->second.unzip) continue;
        for (const std::string& member : members)
            moves.emplace(std::pair(stagedName(member, archive), member), Content{});
    }
    for (const char* record : {kUnpacked, kVersionManifest, kProjectManifest}) {
        moves.emplace(std::pair(stagedName(record, ""), record), Content{});
    }
    return moves;
}

bool isRecord(const std::string& path) {
    return path == kUnpacked || path == kVersionManifest || path == kProjectManifest;
}

// Whether the folder at `path` holds nothing but folders and files that are removed.
bool emptiesWithRemovals(const std::string& folder, const std::string& path, const Paths& removals) {
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder + path, failed)) {
        const std::string inner = path + '/' + entry.path().filename().string();
        // The status is that of the entry itself, so a link to a folder is treated as a file and
        // not entered.
        const bool empties = fs::is_directory(entry.symlink_status(failed))
                                 ? emptiesWithRemovals(folder, inner, removals)
                                 : removals.contains(inner);
        if (!empties) return false;
    }
    // A folder that cannot be listed gives an empty loop and must not pass for an empty folder.
    return !failed;
}

// What lies at the path, without following a link: none when the system cannot say, for one that is too long.
fs::file_type typeAt(const std::string& path) {
    std::error_code failed;
    const fs::file_type type = fs::symlink_status(path, failed).type();
    // A full disk or a lack of file handles says nothing about the path, so it throws instead of
    // becoming a verdict.
    if (type == fs::file_type::none && isPassing(failed))
        throw fs::filesystem_error("cannot look at a file", path, failed);
    return type;
}

// Whether the file begins as the embedded interpreter's compiled modules do: one of another kind, whatever its name,
// is nothing that the interpreter wrote.
bool isByteCode(const std::string& fullPath) {
    static constexpr std::string_view kMagic = "\x03\xf3\r\n";
    std::array<char, kMagic.size()> start{};
    std::ifstream file(fullPath, std::ios::binary);
    // A file shorter than the magic fails the read and is no byte code.
    return file.read(start.data(), start.size()) && std::string_view(start.data(), start.size()) == kMagic;
}

// Whether the rename can be made once the removals have been.
std::string checkMove(const std::string& folder, const Move& move, const Paths& removals, const Written& written) {
    const auto& [source, target, content] = move;
    const fs::file_type staged = typeAt(folder + source);
    // A missing source with a file at the target is taken as a rename already made, so a journal
    // that was carried out in part still passes. The spare records may be missing in both places.
    if (staged == fs::file_type::not_found) {
        if (isSpareRecord(target)) return {};
        if (typeAt(folder + target) == fs::file_type::regular) return {};
        return quoted(target) + " is neither staged nor in place";
    }
    if (staged != fs::file_type::regular) return quoted(source) + " is not a file";
    if (const std::string obstacle = findObstacle(folder, target, removals); !obstacle.empty()) {
        return quoted(obstacle) + " stands where " + quoted(target) + " goes";
    }
    const fs::file_type there = typeAt(folder + target);
    if (there == fs::file_type::none) return "cannot look at " + quoted(target);
    // A folder at the target has passed findObstacle by now, so the removals empty it. Records may
    // be replaced whatever they hold; other files must be an update's own.
    if (there != fs::file_type::directory && !isRecord(target) && findOwner(folder, target, written) == Owner::Player) {
        return "it replaces " + quoted(target) + ", which no update wrote";
    }
    return {};
}

}  // namespace

Content Content::ofText(std::string_view text) {
    return {static_cast<int64_t>(text.size()), digestOfText(text)};
}

Content Content::ofFile(const std::string& fullPath) {
    std::error_code failed;
    // Links, folders and missing files give an unknown Content.
    if (!fs::is_regular_file(fs::symlink_status(fullPath, failed))) return {};
    const auto size = fs::file_size(fullPath, failed);
    if (failed) return {};
    std::string digest = digestOfFile(fullPath);
    return digest.empty() ? Content{} : Content{static_cast<int64_t>(size), std::move(digest)};
}

std::string stagedName(const std::string& path, const std::string& origin) {
    // The digest gives a name of fixed length without slashes, however deep the path is. The line
    // break keeps origin "a" with path "bc" apart from origin "ab" with path "c".
    return kStaging + digestOfText(origin + '\n' + path);
}

bool isPassing(const std::error_code& error) {
    // These errors concern the state of the machine rather than the path, so a later try may
    // succeed.
    static constexpr std::array kPassing{ENOSPC, EDQUOT, EIO, EROFS, ENOMEM, EMFILE, ENFILE, EBUSY, EINTR, EAGAIN};
    return std::ranges::find(kPassing, error.value()) != kPassing.end();
}

bool passesThroughLink(const std::string& folder, const std::string& path) {
    std::error_code ignored;
    // For "a/b/c" this looks at "a" and "a/b" but not at the last name, which findOwner and
    // checkMove judge by its own type.
    for (size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
        if (fs::is_symlink(folder + path.substr(0, end), ignored)) return true;
    }
    return false;
}

bool isSpareRecord(const std::string& target) {
    // The project manifest is not among them: checkMove insists that it is staged or in place.
    return target == kUnpacked || target == kVersionManifest;
}

bool liesInside(const std::string& folder, const std::string& path) {
    return UpdateStore::isSafePath(path) && !passesThroughLink(folder, path);
}

Owner findOwner(const std::string& folder, const std::string& path, const Written& written) {
    // Whatever is in doubt belongs to the player, and Update needs proof by content. Nobody means
    // that nothing is there.
    if (!liesInside(folder, path)) return Owner::Player;
    std::error_code failed;
    const fs::file_status status = fs::symlink_status(folder + path, failed);
    if (status.type() == fs::file_type::not_found) return Owner::Nobody;
    if (status.type() != fs::file_type::regular) return Owner::Player;
    // Byte code that the interpreter wrote beside an update's module, which would be imported in its place.
    if (path.ends_with(".pyc") && isByteCode(folder + path)) {
        // Dropping the last letter turns "x.pyc" into "x.py", whose entry must hold at least one
        // known content.
        const auto module = written.find(path.substr(0, path.size() - 1));
        if (module != written.end() && !module->second.empty()) return Owner::Update;
    }
    const auto claims = written.find(path);
    if (claims == written.end()) return Owner::Player;
    // Sizes are compared first, which spares hashing most files that cannot match. With a claim of
    // 12 bytes, a file of 13 is the player's at once, while an edited one of 12 is found out by
    // its digest.
    const auto size = fs::file_size(folder + path, failed);
    if (failed ||
        std::ranges::none_of(claims->second, [&](const Content& claim) { return std::cmp_equal(claim.size, size); })) {
        return Owner::Player;
    }
    const Content content = Content::ofFile(folder + path);
    return std::ranges::find(claims->second, content) != claims->second.end() ? Owner::Update : Owner::Player;
}

std::string findObstacle(const std::string& folder, const std::string& target, const Paths& removals) {
    // For the target "a/b/c" the steps are "a" and "a/b". Each must be a folder, be missing or be
    // due for removal; a link counts as an obstacle even if it leads to a folder.
    for (size_t end = target.find('/'); end != std::string::npos; end = target.find('/', end + 1)) {
        std::string step = target.substr(0, end);
        const fs::file_type type = typeAt(folder + step);
        if (type != fs::file_type::not_found && type != fs::file_type::directory && !removals.contains(step)) {
            return step;
        }
    }
    // A plain file at the target is no obstacle here, as a rename replaces it; whether it may be
    // replaced is for checkMove to ask.
    const bool holdsFiles =
        typeAt(folder + target) == fs::file_type::directory && !emptiesWithRemovals(folder, target, removals);
    return holdsFiles ? target : std::string();
}

Written readLedger(const std::string& folder) {
    return parseLedger(readJson(folder + kLedger));
}

std::string formatLedger(const Written& ledger) {
    json record = json::object();
    for (const auto& [path, contents] : ledger) {
        // A path without contents is written as an empty array, so parseLedger still finds the
        // path.
        json& entries = record[path] = json::array();
        for (const Content& content : contents) entries.push_back(formatContent(content));
    }
    return record.dump();
}

std::string formatUnpacked(const Unpacked& unpacked) {
    return json(unpacked).dump();
}

std::string addRecords(std::string_view manifestText, const Unpacked& unpacked, const Written& ledger) {
    // Text that is not JSON throws here, so the caller must pass a manifest that parses.
    json manifest = json::parse(manifestText);
    manifest[kUnpackedKey] = unpacked;
    // The copy has the same form as the ledger file, so parseLedger reads both.
    manifest[kLedgerKey] = json::parse(formatLedger(ledger));
    return manifest.dump();
}

Unpacked readUnpacked(const std::string& folder) {
    return readUnpackedOf(folder + kUnpacked, folder + kProjectManifest);
}

std::optional<Journal> readJournal(const std::string& fullPath) {
    const json record = readJson(fullPath);
    try {
        Journal journal{record.at("removals").get<Paths>()};
        for (const json& move : record.at("moves")) {
            // One malformed move rejects the whole journal, where the ledger merely loses an
            // entry: skipping a move would install only a part of the version.
            if (!move.is_array() || move.size() != 4) return std::nullopt;
            Content content = parseContent(json::array({move[2], move[3]}));
            if (!content.isKnown()) return std::nullopt;
            journal.moves.push_back({move[0].get<std::string>(), move[1].get<std::string>(), std::move(content)});
        }
        return journal;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string formatJournal(const Journal& journal) {
    json moves = json::array();
    for (const auto& [source, target, content] : journal.moves) {
        // The order of the four values is what readJournal expects. A size that is not negative is
        // read back as unsigned, as parseContent demands.
        moves.push_back({source, target, content.size, content.sha256});
    }
    return json{{"removals", journal.removals}, {"moves", moves}}.dump();
}

Manifest readNextManifest(const std::string& folder) {
    const std::string staged = folder + stagedName(kProjectManifest, "");
    // The staged manifest is the next one until its rename; after that the file in place is. The
    // answer is thus the same before and after the last move.
    return Manifest::read(fs::exists(staged) ? staged : folder + kProjectManifest);
}

Unpacked readNextUnpacked(const std::string& folder) {
    // The choice is made for each record alone, since one may be moved already while the other is
    // still staged.
    const auto next = [&](const char* record) {
        const std::string staged = folder + stagedName(record, "");
        return fs::exists(staged) ? staged : folder + record;
    };
    return readUnpackedOf(next(kUnpacked), next(kProjectManifest));
}

Paths listFiles(const Manifest& manifest, const Unpacked& unpacked) {
    Paths paths;
    // Archives that get unpacked are listed under their own path too, next to their members.
    for (const auto& [path, asset] : manifest.files) paths.insert(path);
    for (const auto& [archive, members] : unpacked) paths.insert(members.begin(), members.end());
    return paths;
}

Written listWritten(const std::string& folder) {
    Written written = readLedger(folder);
    addWritten(written, readWrittenOf(folder + kProjectManifest));
    const std::string staged = folder + stagedName(kProjectManifest, "");
    // The staged manifest counts as well, so files of the new version that are already in place
    // are known as the update's own.
    if (fs::exists(staged)) addWritten(written, readWrittenOf(staged));
    return written;
}

std::string checkJournal(const std::string& folder, const Journal& journal, const Manifest& next,
                         const Unpacked& nextUnpacked, const Written& written) {
    // The manifest goes last: once it is in place, the version is the new one.
    if (journal.moves.empty() || journal.moves.back().source != stagedName(kProjectManifest, "") ||
        journal.moves.back().target != kProjectManifest) {
        return "it does not end with the manifest";
    }
    const auto allowed = listAllowedMoves(next, nextUnpacked);
    Paths targets;
    for (const Move& move : journal.moves) {
        const auto expected = allowed.find({move.source, move.target});
        // The pair must be one that the next version calls for, and a content known from its
        // manifest must equal the journal's.
        if (expected == allowed.end() || (expected->second.isKnown() && expected->second != move.content)) {
            return quoted(move.source) + " is no staged file of " + quoted(move.target);
        }
        if (!targets.insert(move.target).second) return quoted(move.target) + " is moved twice";
        if (passesThroughLink(folder, move.source) || passesThroughLink(folder, move.target)) {
            return quoted(move.target) + " lies behind a link";
        }
    }
    const Paths kept = listFiles(next, nextUnpacked);
    for (const std::string& path : journal.removals) {
        if (!liesInside(folder, path)) return "the removal " + quoted(path) + " leads out of the folder";
        if (kept.contains(path) || targets.contains(path)) return "it removes " + quoted(path) + " of the new version";
        // Nobody passes, so a removal that was already made does not spoil the journal.
        if (findOwner(folder, path, written) == Owner::Player) {
            return "it removes " + quoted(path) + ", which no update wrote";
        }
    }
    // This comes last because checkMove treats the removals as done, which holds only once each of
    // them has been accepted.
    for (const Move& move : journal.moves) {
        if (std::string why = checkMove(folder, move, journal.removals, written); !why.empty()) return why;
    }
    return {};
}

}  // namespace vantor2d::update_records
