#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/update/Manifest.h"

// The records that updates keep in the writable folder's ".update", how they are read, and the checks that a journal
// and each file that an update would remove or replace pass first. For UpdateStore alone. All paths are relative to the
// writable folder, which ends in "/".
namespace vantor2d::update_records {

inline constexpr const char* kOwnFolder = ".update";
inline constexpr const char* kStaging = ".update/staging/";
inline constexpr const char* kJournal = ".update/journal.json";
// Written before the journal's first removal: from then on its staged files cannot simply be fetched again.
inline constexpr const char* kBegun = ".update/begun";
inline constexpr const char* kUnpacked = ".update/unpacked.json";
inline constexpr const char* kLedger = ".update/ledger.json";

using Paths = std::set<std::string>;

// What a file holds. A record of an older updater gives no digest, and so proves nothing.
struct Content {
    int64_t size = 0;
    std::string sha256;

    static Content of(const Asset& asset) { return {asset.size, asset.sha256}; }
    static Content ofText(std::string_view text);
    // Empty when the path is no regular file that can be read.
    static Content ofFile(const std::string& fullPath);

    bool isKnown() const { return !sha256.empty(); }
    auto operator<=>(const Content&) const = default;
};

// For each path, what updates have put there, oldest first.
using Written = std::map<std::string, std::vector<Content>>;
// The files that each installed archive gave.
using Unpacked = std::map<std::string, Paths>;

struct Move {
    std::string source;
    std::string target;
    Content content;  // of the staged file

    bool operator==(const Move&) const = default;
};

// No file is both removed and moved, so it can be replayed.
struct Journal {
    Paths removals;
    std::vector<Move> moves;
};

// Staged files lie side by side under digests, so the paths of two versions cannot get in each other's way.
std::string stagedName(const std::string& path, const std::string& origin);

// A disk that is full or failing may recover; the records are not to blame.
bool isPassing(const std::error_code& error);

bool passesThroughLink(const std::string& folder, const std::string& path);

// Whether a version can do without the record that a journal moves to `target`: the manifest also names what each
// archive gave, and nothing reads the short manifest. A move of one that is lost is skipped.
bool isSpareRecord(const std::string& target);

// Whether a path that a record names lies inside the folder, as a file that updates may write or remove: a safe path
// that leads through no link.
bool liesInside(const std::string& folder, const std::string& path);

// Whose the file at a path is. Only a file that still holds what a record says an update put there is the update's,
// and so is the byte code that the interpreter made of such a module; anything else there is the player's, or cannot
// be looked at, and stays whatever a record says.
enum class Owner { Nobody, Update, Player };
Owner findOwner(const std::string& folder, const std::string& path, const Written& written);

// What stands in the way of a file at `target` once the removals have been made: a file on the way there, or a folder
// there that holds more than removed files. Empty when nothing does.
std::string findObstacle(const std::string& folder, const std::string& target, const Paths& removals);

// Empty when the file is missing or damaged. An entry that fails the path check is left out: a path in the ledger, or
// an archive with any such member, whose files are then as unknown as if the record were lost. An older updater's
// ledger names the paths alone.
Written readLedger(const std::string& folder);
std::string formatLedger(const Written& ledger);
std::optional<Journal> readJournal(const std::string& fullPath);
std::string formatJournal(const Journal& journal);

// The files of an archive are named by the archive record and by the manifest that the update installs, so that
// losing one of them, or either along with the ledger, leaves them known. Both are read, and their lists joined. The
// manifest keeps a copy of the ledger too, so that losing either leaves what updates wrote known.
std::string formatUnpacked(const Unpacked& unpacked);
std::string addRecords(std::string_view manifestText, const Unpacked& unpacked, const Written& ledger);
// Those of the installed version.
Unpacked readUnpacked(const std::string& folder);

// The version that the journal installs: its staged records, or the installed ones once they have been moved.
Manifest readNextManifest(const std::string& folder);
Unpacked readNextUnpacked(const std::string& folder);

// What a version consists of in the writable folder, archives and their files included.
Paths listFiles(const Manifest& manifest, const Unpacked& unpacked);

// All that updates may have put in the writable folder, as far as the records still tell: the ledger and its copies in
// the installed manifest and in that of an installation under way. A manifest without a copy, as a package or an older
// updater wrote it, speaks for the files that it lists.
Written listWritten(const std::string& folder);

// Why the journal cannot be carried out in the folder as it is, or empty when it can. Each move must take a staged
// file of that version to the place it names, with the content that version gives it, and replace nothing that is not
// the update's; each removal must lie in the folder, outside that version, and be gone or the update's. No path may
// lead through a link.
std::string checkJournal(const std::string& folder, const Journal& journal, const Manifest& next,
                         const Unpacked& nextUnpacked, const Written& written);

}  // namespace vantor2d::update_records
