/*
 * Maps points of a packed picture to texture coordinates, and makes frames from image files
 * through the texture cache.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/sprites/TextureCache.h"

namespace vantor2d {

Tex2F FrameGeometry::getTexCoords(const Texture2D* texture, Vec2 fraction) const {
    if (!texture || texture->getPixelsWide() == 0) return {};
    // A rotated picture swaps the axes: in a 20 by 10 rect, fraction (0, 0) lands at (0, 0), while
    // upright it lands at (0, 10).
    const Vec2 within = rotated ? Vec2{fraction.y * rect.size.height, fraction.x * rect.size.width}
                                : Vec2{fraction.x * rect.size.width, (1 - fraction.y) * rect.size.height};
    const Vec2 texel = rect.origin + within;
    return {texel.x / static_cast<float>(texture->getPixelsWide()),
            texel.y / static_cast<float>(texture->getPixelsHigh())};
}

SpriteFrame::SpriteFrame(const std::string& textureFilename, const FrameGeometry& geometry)
    : SpriteFrame(textureFilename.empty() ? nullptr : TextureCache::getInstance().addImage(textureFilename), geometry) {
    textureFilename_ = textureFilename;
}

}  // namespace vantor2d
