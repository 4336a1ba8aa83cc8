/*
 * Builds animations step by step. The file call passes to the texture call and that to the frame
 * call, where the step is made, with one delay unit.
 */
#include "engine/sprites/Animation.h"

#include "engine/sprites/TextureCache.h"

namespace vantor2d {

RefPtr<Animation> Animation::clone() const {
    // The copy gets its own list but shares the steps, which is sound because a step never
    // changes.
    auto copy = makeRef<Animation>(frames_, delayPerUnit_, loops_);
    copy->setRestoreOriginalFrame(restoreOriginalFrame_);
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.push_back(makeRef<AnimationFrame>(*frame));
}

void Animation::addSpriteFrameWithFile(const std::string& name) {
    Texture2D* texture = TextureCache::getInstance().addImage(name);
    addSpriteFrameWithTexture(texture, FrameGeometry::whole(texture).rect);
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture) addSpriteFrame(makeRef<SpriteFrame>(texture, FrameGeometry::plain(rect)).get());
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (const auto& frame : frames_) units += frame->getDelayUnits();
    return units;
}

}  // namespace vantor2d
