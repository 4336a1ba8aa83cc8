#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor2d {

// Finds and reads the game's files. It remembers no look-up, so a file that appears or is replaced later is found.
// Any thread may use it.
class FileUtils {
public:
    // No larger file or zip member is read into memory.
    static constexpr size_t kMaxFileSize = size_t{1} << 30;

    static FileUtils& getInstance();
    // Forgets search paths, resolution orders and the popup flag. The host's two folders stay.
    static void destroyInstance();

    // The host's two folders. Both are kept absolute and ending in "/", and start as the working directory.
    void setPackageRoot(const std::string& folder);
    void setWritablePath(const std::string& folder);
    std::string getPackageRoot() const;
    std::string getWritablePath() const;
    // Where a file that a script names is written. A relative path lies in the writable folder, since an app's working
    // directory is none of its own ("/" on a device).
    std::string fullPathForWriting(const std::string& path) const;

    // A relative search path lies in the package. The list starts with the package root alone, which is searched last
    // even when the list leaves it out. The getter gives absolute paths ending in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // With the order "hd", each search path is asked for "ui/hd/a.png" before "ui/a.png".
    void setSearchResolutionsOrder(const std::vector<std::string>& orders);
    void addSearchResolutionsOrder(const std::string& order);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // While it is on, fullPathForFilename logs each name it cannot find.
    void setPopupNotify(bool notify);
    bool isPopupNotify() const;

    static bool isAbsolutePath(std::string_view path) { return path.starts_with('/'); }
    // An absolute name comes back as it is; a relative one that is nowhere gives an empty text.
    std::string fullPathForFilename(const std::string& name) const;
    // The same, and never logs.
    std::string findFile(const std::string& name) const;
    // The path of a file that lies beside another.
    static std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo);
    bool isFileExist(const std::string& name) const;

    // These three log nothing: their callers know what the file was for.
    std::optional<std::string> readFile(const std::string& name) const;
    // Empty on failure.
    std::string getDataFromFile(const std::string& name) const { return readFile(name).value_or(""); }
    // The package's own copy, whatever the search paths say. Empty on failure.
    std::string getPackageData(const std::string& name) const;

    std::optional<std::string> getFileDataFromZip(const std::string& zipName, const std::string& member) const;

    // Writes under a temporary name, syncs and renames: the path holds its old bytes or all the new ones.
    // The folder must exist.
    static bool writeFileAtomically(const std::string& path, std::string_view bytes);

private:
    std::string resolveFolder(const std::string& searchPath) const;
    static std::string absoluteFolder(const std::string& folder);

    mutable std::mutex mutex_;
    std::string packageRoot_ = absoluteFolder(".");
    std::string writablePath_ = packageRoot_;
    std::vector<std::string> searchPaths_{""};
    std::vector<std::string> resolutionOrders_;
    bool popupNotify_ = true;
};

}  // namespace vantor2d
