/*
 * Moves pictures between files and memory: loading reads the bytes and hands them to the codecs,
 * saving encodes the shared bitmap and writes the result. Standard exceptions thrown on the way
 * are caught here and become a log line with an empty or false result.
 */
#include "engine/platform/Image.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageCodecs.h"

namespace vantor2d {
namespace {

std::string encodeForPath(const Bitmap& bitmap, std::string path, bool dropAlpha) {
    // The path is a copy, so lower-casing it affects only the comparison and the file keeps its
    // spelling.
    std::ranges::transform(path, path.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (path.ends_with(".png")) return encodePng(bitmap.straightened(!dropAlpha));
    if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return encodeJpeg(bitmap.straightened(false));
    throw std::runtime_error("the name must end in .png, .jpg or .jpeg");
}

}  // namespace

Bitmap loadBitmap(const std::string& name) {
    try {
        const auto bytes = FileUtils::getInstance().readFile(name);
        if (!bytes) throw std::runtime_error("the file cannot be read");
        return decodeImage(*bytes);
    } catch (const std::exception& error) {
        log("Cannot load the image %s: %s", name.c_str(), error.what());
        return {};
    }
}

bool Image::initWithImageFile(const std::string& name) {
    Bitmap bitmap = loadBitmap(name);
    // Empty pixels are how loadBitmap reports a failure, which it has already logged.
    if (bitmap.pixels.empty()) return false;
    setBitmap(std::move(bitmap));
    return true;
}

bool Image::saveToFile(const std::string& name, bool dropAlpha) const {
    const std::string path = FileUtils::getInstance().fullPathForWriting(name);
    try {
        // Encoding finishes before writing begins, so an unknown extension or an encoder error
        // leaves an existing file untouched.
        if (FileUtils::writeFileAtomically(path, encodeForPath(*bitmap_, path, dropAlpha))) return true;
        throw std::runtime_error("the file cannot be written");
    } catch (const std::exception& error) {
        log("Cannot save the image %s: %s", path.c_str(), error.what());
        return false;
    }
}

}  // namespace vantor2d
