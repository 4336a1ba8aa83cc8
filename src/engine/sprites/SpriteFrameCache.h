#pragma once

#include <string>
#include <unordered_map>

#include "engine/sprites/SpriteFrame.h"

namespace vantor2d {

// Keeps sprite frames by name. They come from sheets (docs/formats.md) or are added one by one.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void destroyInstance() { getInstance().removeSpriteFrames(); }

    // A sheet adds all its frames or, with one log line, none. A name that is cached already gets the sheet's frame
    // unless it shows the very same picture. The first form takes the texture that the sheet names.
    void addSpriteFramesWithFile(const std::string& sheet);
    void addSpriteFramesWithFile(const std::string& sheet, const std::string& textureFilename);
    void addSpriteFramesWithFile(const std::string& sheet, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrames() { frames_.clear(); }
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    void removeSpriteFramesFromFile(const std::string& sheet);
    void removeSpriteFramesFromTexture(const Texture2D* texture);

    SpriteFrameCache();

private:
    struct Sheet;

    void addSheet(const Sheet& sheet, Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace vantor2d
