/*
 * Resolves font names to typefaces and remembers the answers, failures included. Names of files
 * are read through FileUtils and checked against a stamp; families are ranked by fontconfig, and
 * the first candidate that opens is taken. The search for a single character ranks fonts in the
 * same way, and both open them through installed_, so they share one typeface for each path and
 * face index.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <span>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

constexpr size_t kMaxRememberedNames = 64;
constexpr const char* kDefaultFamily = "sans-serif";

template <auto destroy>
struct Destroy {
    void operator()(auto* object) const { destroy(object); }
};
using Pattern = std::unique_ptr<FcPattern, Destroy<FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Destroy<FcFontSetDestroy>>;

// The machine's fonts, those most like the family first.
FontSet sortFonts(const std::string& family) {
    const Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontSort expects a pattern that has been through both substitutions, the configured rules
    // first and then the defaults.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultMatch;
    // Trimming drops fonts that add no characters to those before them, which shortens the
    // searches.
    return FontSet(FcFontSort(nullptr, wanted.get(), /*trim=*/FcTrue, nullptr, &result));
}

// The span points into the set, so the set must outlive it.
std::span<FcPattern*> fontsOf(const FontSet& set) {
    return set ? std::span(set->fonts, static_cast<size_t>(set->nfont)) : std::span<FcPattern*>();
}

std::string pathOf(const FcPattern* font) {
    FcChar8* path = nullptr;
    return FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch ? reinterpret_cast<const char*>(path) : "";
}

int faceIndexOf(const FcPattern* font) {
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return index;
}

bool hasCharacter(const FcPattern* font, char32_t character) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, character);
}

}  // namespace

FontLibrary& FontLibrary::getInstance() {
    return immortal<FontLibrary>();
}

std::shared_ptr<Typeface> FontLibrary::find(const std::string& name) {
    if (name.find_first_of("./") == std::string::npos) return findFamily(name.empty() ? kDefaultFamily : name);
    const auto typeface = findFile(name);
    return typeface ? typeface : findFamily(kDefaultFamily);
}

Typeface* FontLibrary::findFallback(char32_t character) {
    // Sorted at the first call and kept for the whole process, so later calls only scan the list.
    static const FontSet& candidates = *new FontSet(sortFonts(kDefaultFamily));
    for (const FcPattern* font : fontsOf(candidates)) {
        // The character set comes from the pattern, so a font without the character is not opened.
        if (!hasCharacter(font, character)) continue;
        // The plain pointer stays good after the shared one goes, because installed_ keeps its own
        // and drops no entry.
        if (const auto typeface = openInstalled(pathOf(font), faceIndexOf(font))) return typeface.get();
    }
    return nullptr;
}

std::shared_ptr<Typeface> FontLibrary::findFile(const std::string& name) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.isFileExist(name) ? files.fullPathForFilename(name) : "";
    // Stays at -1 when stat fails, so a missing file has a steady stamp and its failure is
    // remembered.
    FileStamp stamp{-1, 0};
    if (struct stat status{}; stat(path.c_str(), &status) == 0) {
        stamp = {status.st_size, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
    }

    // A missing file is remembered under the name as given, a found one under its full path.
    const std::string& key = path.empty() ? name : path;
    if (const auto known = files_.find(key); known != files_.end() && known->second.stamp == stamp) {
        return known->second.typeface;
    }
    auto typeface = path.empty() ? nullptr : Typeface::openBytes(files.getDataFromFile(path));
    if (!typeface) log("Cannot load the font %s; using the default font", name.c_str());
    // Runs before the insertion, so the new entry survives. The key refers to a local string or
    // the argument, not into the map.
    if (files_.size() >= kMaxRememberedNames) purge();
    files_[key] = {stamp, typeface};
    return typeface;
}

std::shared_ptr<Typeface> FontLibrary::findFamily(const std::string& family) {
    // A remembered null counts as an answer, so a failed family is not sorted again.
    if (const auto known = families_.find(family); known != families_.end()) return known->second;

    std::shared_ptr<Typeface> typeface;
    const FontSet candidates = sortFonts(family);
    for (const FcPattern* font : fontsOf(candidates)) {
        typeface = openInstalled(pathOf(font), faceIndexOf(font));
        if (typeface) break;
    }
    if (!typeface) log("No font is installed to stand in for %s", family.c_str());
    // Forgets only the names: installed_ still holds the typefaces, and a repeated name costs a
    // new sort.
    if (families_.size() >= kMaxRememberedNames) families_.clear();
    return families_[family] = typeface;
}

std::shared_ptr<Typeface> FontLibrary::openInstalled(const std::string& path, int faceIndex) {
    const auto [entry, isNew] = installed_.try_emplace({path, faceIndex});
    // The entry exists before the font is opened, so one that fails stays null and is not tried
    // again.
    if (isNew) entry->second = Typeface::openFile(path, faceIndex);
    return entry->second;
}

}  // namespace vantor2d
