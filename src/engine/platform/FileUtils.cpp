/*
 * Finds, reads and writes files for the engine. Relative names are resolved by findFile, which
 * tries the resolution folders within one search path before going on to the next; absolute names
 * pass through as they are. The paths and flags are shared between threads under mutex_, which is
 * held while a name is looked up but not while contents are read. Reading yields either a complete
 * file or nothing, and writing replaces a file in one step.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::string withSeparator(std::string folder) {
    // An empty folder stays empty; adding a slash would turn it into the root of the file system.
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

std::vector<std::string> withSeparators(std::vector<std::string> folders) {
    std::ranges::transform(folders, folders.begin(), withSeparator);
    return folders;
}

// Up to and with the last separator; empty when there is none.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Devices and pipes do not count: reading one could block or never end.
std::optional<size_t> regularFileSize(const std::string& path) {
    struct stat status {};
    // c_str() ends at the first NUL, so a name with one inside would be looked up as a different,
    // shorter path. stat follows links, so a link to a regular file counts.
    if (path.find('\0') != std::string::npos || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return static_cast<size_t>(status.st_size);
}

std::optional<std::string> readWhole(const std::string& path) {
    // Comes before fopen, which could block on a pipe.
    if (!regularFileSize(path)) return {};
    const File file(std::fopen(path.c_str(), "rbe"));
    struct stat status {};
    // Measured again on the open handle, as the file may have been replaced since the check by
    // path. An empty file gives an empty string, not a failure.
    if (!file || fstat(fileno(file.get()), &status) != 0) return {};
    const auto size = static_cast<size_t>(status.st_size);
    if (size > FileUtils::kMaxFileSize) return {};
    std::string bytes(size, '\0');
    if (std::fread(bytes.data(), 1, size, file.get()) != size) return {};
    return bytes;
}

// Grows with what really arrives and reads to the end, where libzip checks the CRC.
std::optional<std::string> readMember(zip_t* archive, zip_uint64_t index) {
    zip_stat_t status;
    if (zip_stat_index(archive, index, 0, &status) != 0 || status.size > FileUtils::kMaxFileSize) return {};
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) return {};
    std::string bytes;
    char block[32768];
    zip_int64_t count = 0;
    // The comparison includes equality so that one more read happens after the declared size, the
    // one that reports the end. A member that yields more than it declares stops the loop within
    // one block.
    while (bytes.size() <= status.size && (count = zip_fread(file.get(), block, sizeof block)) > 0) {
        bytes.append(block, static_cast<size_t>(count));
    }
    if (count < 0 || bytes.size() != status.size) return {};
    return bytes;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    return immortal<FileUtils>();
}

// The object itself lives on. Search settings and the notify flag are reset, while the package
// root and the writable path stay.
void FileUtils::destroyInstance() {
    FileUtils& files = getInstance();
    files.setSearchPaths({""});
    files.setSearchResolutionsOrder({});
    files.setPopupNotify(true);
}

// Made absolute once, so that a later change of working directory does not move it. Dots are
// resolved in the text alone, and if the system reports an error the folder is kept as given.
std::string FileUtils::absoluteFolder(const std::string& folder) {
    std::error_code error;
    const auto path = std::filesystem::absolute(folder.empty() ? "." : folder, error);
    return withSeparator(error ? folder : path.lexically_normal().string());
}

void FileUtils::setPackageRoot(const std::string& folder) {
    const std::lock_guard lock(mutex_);
    packageRoot_ = absoluteFolder(folder);
}

void FileUtils::setWritablePath(const std::string& folder) {
    const std::lock_guard lock(mutex_);
    writablePath_ = absoluteFolder(folder);
}

std::string FileUtils::getPackageRoot() const {
    const std::lock_guard lock(mutex_);
    return packageRoot_;
}

std::string FileUtils::getWritablePath() const {
    const std::lock_guard lock(mutex_);
    return writablePath_;
}

std::string FileUtils::fullPathForWriting(const std::string& path) const {
    return path.empty() || isAbsolutePath(path) ? path : getWritablePath() + path;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    const std::lock_guard lock(mutex_);
    searchPaths_ = withSeparators(paths);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::lock_guard lock(mutex_);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), withSeparator(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> paths = searchPaths_;
    // Resolves the copy only. The stored paths stay relative and so follow a later change of the
    // package root.
    for (std::string& path : paths) path = resolveFolder(path);
    return paths;
}

// Reads packageRoot_ without locking, so the caller must hold mutex_, as getSearchPaths and
// findFile do.
std::string FileUtils::resolveFolder(const std::string& searchPath) const {
    return isAbsolutePath(searchPath) ? searchPath : packageRoot_ + searchPath;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& orders) {
    const std::lock_guard lock(mutex_);
    resolutionOrders_ = withSeparators(orders);
}

void FileUtils::addSearchResolutionsOrder(const std::string& order) {
    const std::lock_guard lock(mutex_);
    resolutionOrders_.push_back(withSeparator(order));
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    const std::lock_guard lock(mutex_);
    return resolutionOrders_;
}

void FileUtils::setPopupNotify(bool notify) {
    const std::lock_guard lock(mutex_);
    popupNotify_ = notify;
}

bool FileUtils::isPopupNotify() const {
    const std::lock_guard lock(mutex_);
    return popupNotify_;
}

std::string FileUtils::findFile(const std::string& name) const {
    // Returned without a look at the disk, so a result that is not empty does not prove that the
    // file exists; isFileExist and readFile check for themselves.
    if (name.empty() || isAbsolutePath(name)) return name;
    const std::string folder = folderOf(name);
    const std::string file = name.substr(folder.size());
    std::string path;
    const auto foundUnder = [&](const std::string& searchPath) {
        const auto foundIn = [&](const std::string& order) {
            // The resolution folder goes between the name's folder and its file: search path hd/,
            // order large/ and ui/button.png give hd/ui/large/button.png under the package root.
            path = resolveFolder(searchPath).append(folder).append(order).append(file);
            return regularFileSize(path).has_value();
        };
        return std::ranges::any_of(resolutionOrders_, foundIn) || foundIn("");
    };
    const std::lock_guard lock(mutex_);
    // Stops at the first match and leaves it in path; after a failure path holds the last
    // candidate, so it is not returned.
    return std::ranges::any_of(searchPaths_, foundUnder) || foundUnder("") ? path : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findFile(name);
    if (path.empty() && !name.empty() && isPopupNotify()) log("No file named %s is on the search paths", name.c_str());
    return path;
}

// Works on the text alone: a.png relative to ui/menu.json gives ui/a.png, whether or not it
// exists.
std::string FileUtils::fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo) {
    return isAbsolutePath(name) ? name : folderOf(relativeTo) + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return regularFileSize(findFile(name)).has_value();
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
    return readWhole(findFile(name));
}

// Bypasses the search paths. A missing file and an empty one both give an empty string.
std::string FileUtils::getPackageData(const std::string& name) const {
    return readWhole(getPackageRoot() + name).value_or("");
}

std::optional<std::string> FileUtils::getFileDataFromZip(const std::string& zipName, const std::string& member) const {
    const std::string path = findFile(zipName);
    // zip_discard closes the archive without writing. For a null archive unique_ptr does not call
    // it.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        regularFileSize(path) ? zip_open(path.c_str(), ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive) {
        log("Cannot open the zip archive %s", zipName.c_str());
        return {};
    }
    const zip_int64_t index = zip_name_locate(archive.get(), member.c_str(), ZIP_FL_ENC_RAW);
    // A missing member is not logged, unlike an archive that cannot be opened or a member that
    // cannot be read.
    if (index < 0) return {};
    auto bytes = readMember(archive.get(), static_cast<zip_uint64_t>(index));
    if (!bytes) log("%s in the zip archive %s is damaged or too large", member.c_str(), zipName.c_str());
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> serial;
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // In the target's own folder, because rename cannot cross file systems. The process id and the
    // serial keep writers in other processes and threads from sharing a name.
    const std::string temporary = folderOf(path) + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    File file(std::fopen(temporary.c_str(), "wbe"));
    if (!file) return false;
    // Writes the bytes as one item, so a partial write returns 0; empty input is let through first
    // because it would return 0 too. fsync comes before the rename so that the name does not point
    // to data that has not reached the disk.
    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    // The close comes first so that it runs even after a failed write, and release() prevents a
    // second one. Until the rename succeeds, an existing file at path keeps its old contents.
    if (std::fclose(file.release()) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace vantor2d
