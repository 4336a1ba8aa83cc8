#include "engine/sprites/SpriteFrameCache.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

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
    constexpr std::string_view kPunctuation = "{}, \t\r\n";
    std::array<float, kCount> numbers{};
    for (float& number : numbers) {
        text.remove_prefix(std::min(text.find_first_not_of(kPunctuation), text.size()));
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || !(std::abs(number) <= Bitmap::kMaxSide)) return {};
        text.remove_prefix(end - text.data());
    }
    if (text.find_first_not_of(kPunctuation) != std::string_view::npos) return {};
    return numbers;
}

std::optional<FrameGeometry> readGeometry(const Value& entry) {
    const auto rect = readNumbers<4>(entry["frame"].asString());
    if (!rect || std::ranges::min(*rect) < 0) return {};
    const auto [x, y, width, height] = *rect;
    const auto readPair = [&](const char* key, std::array<float, 2> absent) {
        return entry[key].isNull() ? absent : readNumbers<2>(entry[key].asString());
    };
    const auto offset = readPair("offset", {0, 0});
    const auto size = readPair("sourceSize", {width, height});
    if (!offset || !size || std::ranges::min(*size) < 0) return {};
    return FrameGeometry{
        {{x, y}, {width, height}}, entry["rotated"].asBool(), {(*offset)[0], (*offset)[1]}, {(*size)[0], (*size)[1]}};
}

}  // namespace

struct SpriteFrameCache::Sheet {
    static std::optional<Sheet> load(const std::string& name);

    std::map<std::string, FrameGeometry> frames;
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
    for (const auto& [frameName, entry] : list["frames"].asMap()) {
        const auto geometry = readGeometry(entry);
        if (!geometry) {
            log("Cannot load the sheet %s: the frame %s is malformed", name.c_str(), frameName.c_str());
            return {};
        }
        sheet.frames.emplace(frameName, *geometry);
    }
    // Searched by its relative name, so that an update can replace the texture without the sheet.
    const std::string& texture = list["metadata"]["textureFileName"].asString();
    sheet.textureFilename =
        texture.empty() ? name.substr(0, name.rfind('.')) + ".png" : FileUtils::fullPathFromRelativeFile(texture, name);
    return sheet;
}

SpriteFrameCache::SpriteFrameCache() {
    atShutdown(destroyInstance);
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    return immortal<SpriteFrameCache>();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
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
        if (known && known->getTexture() == texture && known->getGeometry() == geometry) continue;
        frames_[name] = makeRef<SpriteFrame>(texture, geometry);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame may be cached under several names.
    std::unordered_map<const SpriteFrame*, uint64_t> otherHolders;
    for (const auto& [name, frame] : frames_) {
        --otherHolders.try_emplace(frame.get(), frame->getReferenceCount()).first->second;
    }
    std::erase_if(frames_, [&](const auto& entry) { return otherHolders[entry.second.get()] == 0; });
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    const Value list = loadPropertyList(sheet);
    for (const auto& entry : list["frames"].asMap()) frames_.erase(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    std::erase_if(frames_, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

}  // namespace vantor2d
