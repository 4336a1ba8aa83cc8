#include "engine/net/PartialFile.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

struct PathsInUse : std::set<std::string> {};

void check(bool succeeded) {
    if (!succeeded) throw std::system_error(errno, std::generic_category());
}

}  // namespace

PartialFile::PartialFile(std::string destination) : destination_(std::move(destination)) {
    const std::filesystem::path absolute = std::filesystem::absolute(destination_);
    std::filesystem::create_directories(absolute.parent_path());
    // A foreseeable name, so that the next attempt overwrites what a killed process left.
    path_ = std::filesystem::weakly_canonical(absolute.string() + ".part");
    while (immortal<PathsInUse>().contains(path_)) path_ += '~';
    file_ = std::fopen(path_.c_str(), "wbe");
    check(file_ != nullptr);
    immortal<PathsInUse>().insert(path_);
}

PartialFile::~PartialFile() {
    std::fclose(file_);
    if (!committed_) std::remove(path_.c_str());
    immortal<PathsInUse>().erase(path_);
}

void PartialFile::write(std::string_view bytes) {
    check(std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
}

void PartialFile::commit() {
    check(std::fflush(file_) == 0 && fdatasync(fileno(file_)) == 0);
    check(std::rename(path_.c_str(), destination_.c_str()) == 0);
    committed_ = true;
}

}  // namespace vantor2d
