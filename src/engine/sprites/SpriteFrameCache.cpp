/*
 * Reads sprite sheets from property lists and keeps their frames by name. A sheet is first parsed
 * whole into a Sheet, and reaches the cache only when every frame and alias is well formed and
 * there is a texture, so a bad sheet changes nothing. The readers answer an empty optional for
 * malformed input and a default for absent input, and callers must keep the two apart. An alias
 * shares the frame object of its main name, which matters when unused frames are counted.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/Bitmap.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d {
namespace {

// The numbers of a text such as "{{1,2},{3,4}}".
template <size_t kCount>
std::optional<std::array<float, kCount>> readNumbers(std::string_view text) {
    // Punctuation is skipped, not matched, so "1 2 3 4" reads the same as "{{1,2},{3,4}}". Too few
    // numbers fail in from_chars, and anything left over fails at the end.
    constexpr std::string_view kPunctuation = "{}, \t\r\n";
    std::array<float, kCount> numbers{};
    for (float& number : numbers) {
        // The minimum keeps the prefix within the text when only punctuation is left and the
        // search finds nothing.
        text.remove_prefix(std::min(text.find_first_not_of(kPunctuation), text.size()));
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Written as a negated comparison so that NaN, which from_chars accepts, is refused too.
        if (error != std::errc{} || !(std::abs(number) <= Bitmap::kMaxSide)) return {};
        text.remove_prefix(end - text.data());
    }
    if (text.find_first_not_of(kPunctuation) != std::string_view::npos) return {};
    return numbers;
}

// A <real> or <integer> that fits a texture; the given value when there is none.
std::optional<float> readNumber(const Value& value, std::optional<float> absent = {}) {
    if (value.isNull()) return absent;
    const auto& storage = value.getStorage();
    // A value of another type, such as a text, is malformed even when the caller gave a default;
    // the default is for a missing value only.
    if (!std::holds_alternative<int>(storage) && !std::holds_alternative<double>(storage)) return {};
    const double number = value.asDouble();
    if (!(std::abs(number) <= Bitmap::kMaxSide)) return {};
    return static_cast<float>(number);
}

template <size_t kCount>
std::optional<std::array<float, kCount>> readNumbersOf(const Value& entry, const char* key,
                                                       std::array<float, kCount> absent) {
    return entry[key].isNull() ? absent : readNumbers<kCount>(entry[key].asString());
}

// <true/> or <false/>; false when absent.
std::optional<bool> readFlag(const Value& value) {
    if (value.isNull()) return false;
    const bool* flag = std::get_if<bool>(&value.getStorage());
    // Callers test whether there is an answer, not the flag itself: a present false is a good
    // value, and an empty optional means a wrong type.
    return flag ? std::optional(*flag) : std::nullopt;
}

bool isSound(const FrameGeometry& geometry) {
    const auto [x, y] = geometry.rect.origin;
    // The offset is left out because it may well be negative: it runs from centre to centre. Zero
    // sizes pass.
    return std::min({x, y, geometry.rect.size.width, geometry.rect.size.height, geometry.originalSize.width,
                     geometry.originalSize.height}) >= 0;
}

// The oldest layout gives each number on its own, and no rotation. Some of its packers wrote the original height
// negated.
std::optional<FrameGeometry> readSeparateNumbers(const Value& entry) {
    const auto x = readNumber(entry["x"]);
    const auto y = readNumber(entry["y"]);
    const auto width = readNumber(entry["width"]);
    const auto height = readNumber(entry["height"]);
    // Position and size are required and checked first, since the defaults below read width and
    // height.
    if (!x || !y || !width || !height) return {};
    const auto offsetX = readNumber(entry["offsetX"], 0);
    const auto offsetY = readNumber(entry["offsetY"], 0);
    const auto originalWidth = readNumber(entry["originalWidth"], *width);
    const auto originalHeight = readNumber(entry["originalHeight"], *height);
    if (!offsetX || !offsetY || !originalWidth || !originalHeight) return {};
    return FrameGeometry{{{*x, *y}, {*width, *height}},
                         false,
                         {*offsetX, *offsetY},
                         {std::abs(*originalWidth), std::abs(*originalHeight)}};
}

// `frame`, `rotated`, `offset` and `sourceSize`, or their newer names `textureRect`, `textureRotated`,
// `spriteOffset`, `spriteSourceSize`; the newer layout may also give the trimmed size as `spriteSize`.
std::optional<FrameGeometry> readRectangles(const Value& entry, bool newer) {
    const auto rect = readNumbers<4>(entry[newer ? "textureRect" : "frame"].asString());
    if (!rect) return {};
    const auto [x, y, width, height] = *rect;
    // In the newer layout a given size replaces that of the rectangle, and the original size falls
    // back to the result. A rectangle of 30 by 40 with spriteSize {28,38} and no spriteSourceSize
    // gives 28 by 38 for both.
    const auto size = newer ? readNumbersOf<2>(entry, "spriteSize", {width, height}) : std::array{width, height};
    if (!size) return {};
    const auto offset = readNumbersOf<2>(entry, newer ? "spriteOffset" : "offset", {0, 0});
    const auto original = readNumbersOf<2>(entry, newer ? "spriteSourceSize" : "sourceSize", *size);
    const auto rotated = readFlag(entry[newer ? "textureRotated" : "rotated"]);
    if (!offset || !original || !rotated) return {};
    return FrameGeometry{
        {{x, y}, {(*size)[0], (*size)[1]}}, *rotated, {(*offset)[0], (*offset)[1]}, {(*original)[0], (*original)[1]}};
}

// The packers' layouts are told apart by the keys of each frame.
std::optional<FrameGeometry> readGeometry(const Value& entry) {
    std::optional<FrameGeometry> geometry;
    // The newer key is tried first, so an entry that has both keys is read by the newer layout.
    if (!entry["textureRect"].isNull()) {
        geometry = readRectangles(entry, true);
    } else if (!entry["frame"].isNull()) {
        geometry = readRectangles(entry, false);
    } else {
        geometry = readSeparateNumbers(entry);
    }
    return geometry && isSound(*geometry) ? geometry : std::nullopt;
}

// The names that a frame goes by besides its own: an array of texts, when there are any. None when it is anything else.
std::optional<std::vector<std::string>> aliasesOf(const Value& entry) {
    const Value& listed = entry["aliases"];
    // No key means no aliases, which is an empty list and not a failure.
    if (listed.isNull()) return std::vector<std::string>();
    const auto* items = std::get_if<ValueVector>(&listed.getStorage());
    if (!items) return {};
    std::vector<std::string> aliases;
    for (const Value& alias : *items) {
        const auto* name = std::get_if<std::string>(&alias.getStorage());
        if (!name) return {};
        aliases.push_back(*name);
    }
    return aliases;
}

}  // namespace

// A parsed sheet that is not yet in the cache. Each alias leads to the name of a frame in the same
// sheet, which addSheet relies on.
struct SpriteFrameCache::Sheet {
    static std::optional<Sheet> load(const std::string& name);

    std::map<std::string, FrameGeometry> frames;
    std::map<std::string, std::string> aliases;  // to the names of frames
    std::string textureFilename;
};

std::optional<SpriteFrameCache::Sheet> SpriteFrameCache::Sheet::load(const std::string& name) {
    const Value list = loadPropertyList(name);
    if (list.isNull()) return {};
    if (!list["frames"].isMap()) {
        log("Cannot load the sheet %s: it lists no frames", name.c_str());
        return {};
    }
    Sheet sheet;
    const ValueMap& frames = list["frames"].asMap();
    for (const auto& [frameName, entry] : frames) {
        const auto geometry = readGeometry(entry);
        if (!geometry) {
            log("Cannot load the sheet %s: the frame %s is malformed", name.c_str(), frameName.c_str());
            return {};
        }
        sheet.frames.emplace(frameName, *geometry);
        auto aliases = aliasesOf(entry);
        if (!aliases) {
            log("Cannot load the sheet %s: the aliases of the frame %s are not an array of texts", name.c_str(),
                frameName.c_str());
            return {};
        }
        for (std::string& alias : *aliases) {
            // Looks in the raw list, so an alias also clashes with a frame that the loop has yet
            // to reach. The emplace comes last because it moves the text away, and it fails when
            // another alias has the name.
            if (alias.empty() || frames.contains(alias) || !sheet.aliases.emplace(std::move(alias), frameName).second) {
                log("Cannot load the sheet %s: an alias of the frame %s is empty or taken", name.c_str(),
                    frameName.c_str());
                return {};
            }
        }
    }
    // Searched by its relative name, so that an update can replace the texture without the sheet.
    const std::string& texture = list["metadata"]["textureFileName"].asString();
    // A sheet that names no texture takes the image beside it: "ui/menu.plist" gives
    // "ui/menu.png", and a name without a dot just gets the ending.
    sheet.textureFilename =
        texture.empty() ? name.substr(0, name.rfind('.')) + ".png" : FileUtils::fullPathFromRelativeFile(texture, name);
    return sheet;
}

SpriteFrameCache::SpriteFrameCache() {
    // destroyInstance only empties the map, which drops the cache's hold on frames and their
    // textures; it does not delete the cache object.
    atShutdown(destroyInstance);
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    return immortal<SpriteFrameCache>();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    // The texture is asked for only once the sheet has proved readable.
    if (const auto loaded = Sheet::load(sheet)) {
        addSheet(*loaded, TextureCache::getInstance().addImage(loaded->textureFilename));
    }
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, const std::string& textureFilename) {
    if (const auto loaded = Sheet::load(sheet))
        addSheet(*loaded, TextureCache::getInstance().addImage(textureFilename));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, Texture2D* texture) {
    if (const auto loaded = Sheet::load(sheet)) addSheet(*loaded, texture);
}

void SpriteFrameCache::addSheet(const Sheet& sheet, Texture2D* texture) {
    if (!texture) return;
    for (const auto& [name, geometry] : sheet.frames) {
        const SpriteFrame* known = getSpriteFrameByName(name);
        // An unchanged frame stays the same object, so those who hold it still share it with the
        // cache after the sheet is loaded again. Otherwise a new object takes the name, and
        // holders keep the old one.
        if (known && known->getTexture() == texture && known->getGeometry() == geometry) continue;
        frames_[name] = makeRef<SpriteFrame>(texture, geometry);
    }
    // Runs after the frames are in, as looking up a missing name here would add a null entry.
    // Growing an unordered_map does not move its elements, so neither lookup spoils the other's
    // reference.
    for (const auto& [alias, name] : sheet.aliases) frames_[alias] = frames_[name];
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null is turned away because the removal methods dereference every entry.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // Uses find, since the index operator would add an entry for an unknown name.
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame may be cached under several names.
    std::unordered_map<const SpriteFrame*, uint64_t> otherHolders;
    for (const auto& [name, frame] : frames_) {
        // Starts from the reference count and takes off one for each name in the cache. A frame
        // under two names with a count of 3 ends at 1 and stays; with a count of 2 it ends at 0
        // and both names go.
        --otherHolders.try_emplace(frame.get(), frame->getReferenceCount()).first->second;
    }
    std::erase_if(frames_, [&](const auto& entry) { return otherHolders[entry.second.get()] == 0; });
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    const Value list = loadPropertyList(sheet);
    // Goes by name alone, so a frame from elsewhere that now has such a name goes too. Malformed
    // aliases count as none and do not stop the removal.
    for (const auto& [name, entry] : list["frames"].asMap()) {
        frames_.erase(name);
        for (const std::string& alias : aliasesOf(entry).value_or(std::vector<std::string>())) frames_.erase(alias);
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    std::erase_if(frames_, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

}  // namespace vantor2d
