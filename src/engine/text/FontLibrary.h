#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/text/Typeface.h"

namespace vantor2d {

// Finds typefaces among the game's files and the machine's fonts, and opens each once.
class FontLibrary {
public:
    static FontLibrary& getInstance();

    // A name with a dot or a slash is a file of the game; any other is a family. A missing or damaged file is logged
    // once and, like an unknown family, gives the machine's default. Null only on a machine without fonts.
    std::shared_ptr<Typeface> find(const std::string& name);

    // A font of the machine that has the character, or null. It lives as long as the process.
    Typeface* findFallback(char32_t character);

    // Closes the game's font files that no label uses.
    void purge() { files_.clear(); }

private:
    // Size and time of change: a file that was replaced is read again.
    using FileStamp = std::pair<int64_t, int64_t>;

    struct FontFile {
        FileStamp stamp;
        std::shared_ptr<Typeface> typeface;
    };

    std::shared_ptr<Typeface> findFile(const std::string& name);
    std::shared_ptr<Typeface> findFamily(const std::string& family);
    std::shared_ptr<Typeface> openInstalled(const std::string& path, int faceIndex);

    std::map<std::string, FontFile> files_;
    std::map<std::string, std::shared_ptr<Typeface>> families_;
    std::map<std::pair<std::string, int>, std::shared_ptr<Typeface>> installed_;
};

}  // namespace vantor2d
