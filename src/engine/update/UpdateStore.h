#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/update/Manifest.h"

namespace vantor2d {

// The files of updates in the writable folder. Downloads wait in a staging folder. When all are there, a ledger of
// every path that updates have written is extended, and then one journal of renames is written: before that the old
// version is untouched, and after it any later start can finish the new one. It holds only a path, so any thread may
// use a copy. Failures throw a std::exception.
class UpdateStore {
public:
    // The folder ends in "/".
    explicit UpdateStore(std::string folder) : folder_(std::move(folder)) {}

    // False for a path that could leave the folder, and for the manifests and the store's own files.
    static bool isSafePath(std::string_view path);

    std::string getStagedPath(const std::string& path, const Asset& asset) const;
    // Whether the staged file has the asset's digest.
    bool holds(const std::string& path, const Asset& asset) const;

    // Turns the local version into the remote one, whose changed files are all staged.
    void install(const Manifest& local, const Manifest& remote, std::string_view remoteText) const;

    // Completes an installation that was cut short, if there is one.
    void finishInstall() const;

    // Removes all that updates have staged or installed, also when the manifests or the journal are lost or damaged.
    // The manifests stay, and so does every file that no update wrote. It does not throw.
    void removeUpdates() const;

private:
    std::string folder_;
};

}  // namespace vantor2d
