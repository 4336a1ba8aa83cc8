#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace vantor2d {

// An archive that is damaged, or that names a file it must not.
class ArchiveError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Writes each file of a zip archive, as a plain file, to the path that `place` gives for its name.
// Throws ArchiveError, or std::system_error when a file cannot be written.
void unzip(const std::string& archivePath, const std::function<std::string(const std::string& name)>& place);

}  // namespace vantor2d
