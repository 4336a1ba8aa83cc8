/*
 * Owns an offscreen target and a sprite that shows its texture. Between begin and end an open
 * TargetScope holds the renderer on that target; newImage opens a brief one of its own to read the
 * pixels back.
 */
#include "engine/drawing/RenderTexture.h"

namespace vantor2d {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    auto picture = makeRef<RenderTexture>();
    picture->initWithSize(width, height);
    return picture;
}

void RenderTexture::initWithSize(int width, int height) {
    // The new target is made first, so that a size it throws for leaves the old picture in place.
    const auto target = makeRef<RenderTarget>(width, height);
    if (!sprite_) checkCanChangeBelow();
    // An open scope refers to the old target, so it is closed before target_ lets that target go.
    end();
    target_ = target;
    if (!sprite_) {
        sprite_ = makeRef<Sprite>();
        sprite_->setFlippedY(true);
        addPart(sprite_);
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
    }
    sprite_->setPicture(target->getTexture(), FrameGeometry::whole(target->getTexture()));
}

void RenderTexture::begin() {
    // Calling begin again closes the open scope before it opens another.
    if (target_) scope_.emplace(Renderer::getInstance(), *target_);
}

RefPtr<Image> RenderTexture::newImage() const {
    if (!target_) return makeRef<Image>();
    Renderer& renderer = Renderer::getInstance();
    // The scope lasts until the return, so both the viewport and the pixels are this target's.
    const TargetScope scope(renderer, *target_);
    const PixelRect all = renderer.getViewport();
    return makeRef<Image>(Bitmap{.width = all.width,
                                 .height = all.height,
                                 .hasAlpha = true,
                                 .premultiplied = true,
                                 .pixels = renderer.readPixels(all)});
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) const {
    return target_ && newImage()->saveToFile(path, !withAlpha);
}

}  // namespace vantor2d
