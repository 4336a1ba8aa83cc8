#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/update/Manifest.h"

// The records that updates keep in the writable folder's ".update", how they are read, and the check that a journal
// passes before any of it is carried out. For UpdateStore alone. All paths are relative to the writable folder, which
// ends in "/".
namespace vantor2d::update_records {

inline constexpr const char* kOwnFolder = ".update";
inline constexpr const char* kStaging = ".update/staging/";
inline constexpr const char* kJournal = ".update/journal.json";
inline constexpr const char* kUnpacked = ".update/unpacked.json";
inline constexpr const char* kLedger = ".update/ledger.json";

using Paths = std::set<std::string>;
// The files that each installed archive gave.
using Unpacked = std::map<std::string, Paths>;
using Move = std::pair<std::string, std::string>;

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

// Whether a path that a record names lies inside the folder, as a file that updates may write or remove: a safe path
// that leads through no link.
bool liesInside(const std::string& folder, const std::string& path);

// Empty when the file is missing or damaged. An entry that fails the path check is left out: a path in the ledger, or
// an archive with any such member, whose files are then as unknown as if the record were lost.
Paths readLedger(const std::string& folder);
std::optional<Journal> readJournal(const std::string& fullPath);
std::string formatJournal(const Journal& journal);

// The files of an archive are named by the archive record and by the manifest that the update installs, so that
// losing one of them, or either along with the ledger, leaves them known. Both are read, and their lists joined.
std::string addUnpacked(std::string_view manifestText, const Unpacked& unpacked);
// Those of the installed version.
Unpacked readUnpacked(const std::string& folder);

// The version that the journal installs: its staged records, or the installed ones once they have been moved.
Manifest readNextManifest(const std::string& folder);
Unpacked readNextUnpacked(const std::string& folder);

// What a version consists of in the writable folder, archives and their files included.
Paths listFiles(const Manifest& manifest, const Unpacked& unpacked);

// Why the journal cannot be carried out in the folder as it is, or empty when it can. Each move must take a staged
// file of that version to the place it names; each removal must lie in the folder, outside that version, and, if it is
// there, among the `written` files of updates. No path may lead through a link.
std::string checkJournal(const std::string& folder, const Journal& journal, const Manifest& next,
                         const Unpacked& nextUnpacked, const Paths& written);

}  // namespace vantor2d::update_records
