#pragma once

#include <string>

#include "engine/render/Texture2D.h"

namespace vantor2d {

// Where a picture lies in a texture, and what a packer did to it.
struct FrameGeometry {
    // An untrimmed, upright picture.
    static FrameGeometry plain(const Rect& rect) { return {rect, false, {}, rect.size}; }
    static FrameGeometry whole(const Texture2D* texture) {
        return plain({{}, texture ? texture->getContentSize() : Size{}});
    }

    // Where the trimmed picture's bottom left corner lies within the original.
    Vec2 getTrimmedOrigin() const {
        return offset + Vec2{originalSize.width - rect.size.width, originalSize.height - rect.size.height} * 0.5f;
    }

    // The texture coordinates of a point of the trimmed picture, given as fractions from its bottom left.
    Tex2F getTexCoords(const Texture2D* texture, Vec2 fraction) const;

    bool operator==(const FrameGeometry&) const = default;

    // From the texture's top left. The size is the trimmed picture's own, also when it lies rotated.
    Rect rect;
    // The picture lies turned a quarter clockwise.
    bool rotated = false;
    // From the centre of the original to the centre of the trimmed picture, y upwards.
    Vec2 offset;
    Size originalSize;
};

// A picture within a texture, which it keeps alive.
class SpriteFrame : public Ref {
public:
    SpriteFrame(Texture2D* texture, const FrameGeometry& geometry) : texture_(texture), geometry_(geometry) {}
    // The frame has no texture when the file does not load.
    SpriteFrame(const std::string& textureFilename, const FrameGeometry& geometry);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    // Empty unless the frame was made from a file.
    const std::string& getTextureFilename() const { return textureFilename_; }

    const FrameGeometry& getGeometry() const { return geometry_; }
    const Rect& getRect() const { return geometry_.rect; }
    void setRect(const Rect& rect) { geometry_.rect = rect; }
    bool isRotated() const { return geometry_.rotated; }
    void setRotated(bool rotated) { geometry_.rotated = rotated; }
    Vec2 getOffset() const { return geometry_.offset; }
    void setOffset(Vec2 offset) { geometry_.offset = offset; }
    Size getOriginalSize() const { return geometry_.originalSize; }
    void setOriginalSize(Size size) { geometry_.originalSize = size; }
    // Kept apart for scripts; nothing is drawn by it.
    Size getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    void setOriginalSizeInPixels(Size size) { originalSizeInPixels_ = size; }

private:
    RefPtr<Texture2D> texture_;
    std::string textureFilename_;
    FrameGeometry geometry_;
    Size originalSizeInPixels_ = geometry_.originalSize;
};

}  // namespace vantor2d
