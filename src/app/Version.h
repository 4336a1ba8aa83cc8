#pragma once

#include <cstdint>
#include <string>

// Versions are numbers with dots between them, such as "1.2.3". Each part is read as the number it starts with.
namespace vantor2d {

enum class VersionVerdict : uint8_t { StartGame, DownloadResources, NeedsNewPackage };

// What to do about a version that the server offers as new.
VersionVerdict judgeVersion(const std::string& local, const std::string& remote);

// Whether the writable folder's version is behind the package's. One with fewer parts is.
bool isBehindPackage(const std::string& local, const std::string& packaged);

// The one of the two that the update scene shows.
std::string chooseShownVersion(const std::string& local, const std::string& packaged);

}  // namespace vantor2d
