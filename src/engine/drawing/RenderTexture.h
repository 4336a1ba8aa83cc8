#pragma once

#include <optional>
#include <string>

#include "engine/platform/Image.h"
#include "engine/render/RenderScopes.h"
#include "engine/sprites/Sprite.h"

namespace vantor2d {

// A picture that nodes can be drawn into, shown by a sprite centred on this node's origin. It takes the world's
// rectangle from the origin to its own size. Until it has a size, nothing it is asked has any effect.
class RenderTexture : public Node {
public:
    static RefPtr<RenderTexture> create(int width, int height);

    // RGBA8888, transparent. Throws std::invalid_argument for a size that no target can have.
    void initWithSize(int width, int height);
    std::string getDescription() const override { return "RenderTexture Node"; }

    // What is visited from here on goes into the picture, until end or the start of the next frame's drawing.
    void begin();
    void end() { scope_.reset(); }

    // Top row first, alpha premultiplied.
    RefPtr<Image> newImage() const;
    // A relative path starts at the writable folder.
    bool saveToFile(const std::string& path, bool withAlpha) const;

    Sprite* getSprite() const { return sprite_.get(); }

private:
    RefPtr<RenderTarget> target_;
    RefPtr<Sprite> sprite_;
    std::optional<TargetScope> scope_;
};

}  // namespace vantor2d
