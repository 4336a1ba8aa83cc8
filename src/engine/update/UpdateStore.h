#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/update/Manifest.h"

namespace vantor2d {

// The files of updates in the writable folder. Downloads wait in a staging folder. When all are there, a ledger of
// what updates have written, each file with its size and digest, is extended, and then one journal of renames is
// written: before that the old version is untouched, and after it any later start can finish the new one. An update
// removes or replaces only a file that still holds what the records say an update wrote there. It holds only a path,
// so any thread may use a copy. Failures throw a std::exception.
class UpdateStore {
public:
    enum class Finish {
        Done,        // nothing was left to finish, or the new version is now installed
        Unfinished,  // a staged file was damaged before the journal was begun: the old version stands, and the update
                     // fetches that file again
        Damaged,     // the journal cannot be carried out: the folder must be installed afresh
    };

    // The folder ends in "/".
    explicit UpdateStore(std::string folder) : folder_(std::move(folder)) {}

    // False for a path that could leave the folder, and for the manifests and the store's own files.
    static bool isSafePath(std::string_view path);

    std::string getStagedPath(const std::string& path, const Asset& asset) const;
    // Whether the staged file has the asset's digest.
    bool holds(const std::string& path, const Asset& asset) const;

    // The files to stage for the remote version: those that differ, and every archive whose files are not on record or
    // not all in place.
    Assets getChanges(const Manifest& local, const Manifest& remote) const;

    // Turns the local version into the remote one, whose changes are all staged.
    void install(const Manifest& local, const Manifest& remote, std::string_view remoteText) const;

    // Completes an installation that was cut short, if there is one, having checked every staged file first. Throws
    // when a removal or a rename fails, or the disk fails it: all of these may pass, and are tried again.
    [[nodiscard]] Finish finishInstall() const;

    // Removes all that updates have staged or installed, also when a manifest, the journal or the ledger is lost or
    // damaged, and then the manifests and the store's own files. Every file that no update wrote stays, and so does the
    // ledger while a file of an update cannot be removed. It does not throw.
    void removeUpdates() const;

private:
    std::string folder_;
};

}  // namespace vantor2d
