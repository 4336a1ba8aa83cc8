/*
 * Reads animation lists into Animation objects and keeps them by name in one shared map. A list
 * first loads its sprite sheets into the frame cache, then each entry looks up its frames there,
 * and what comes out goes through addAnimation like an animation added by hand.
 */
#include "engine/sprites/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace vantor2d {
namespace {

// Negative and NaN count as zero.
float readDelay(const Value& value, float absent) {
    // Zero must be the first argument: std::max returns it when the comparison fails, as it does
    // for NaN.
    return value.isNull() ? absent : std::max(0.0f, value.asFloat());
}

RefPtr<Animation> readAnimation(const Value& entry, const std::string& list) {
    Animation::Frames frames;
    for (const Value& step : entry["frames"].asVector()) {
        // A step is either a map with a frame name and perhaps a delay, or just the name.
        const std::string& name = (step.isMap() ? step["spriteframe"] : step).asString();
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frames.push_back(makeRef<AnimationFrame>(*frame, readDelay(step["delayUnits"], 1)));
        } else {
            log("The animation list %s names the frame %s, which is not cached", list.c_str(), name.c_str());
        }
    }
    if (frames.empty()) return nullptr;
    const unsigned loops = entry["loops"].isNull() ? 1 : saturate<unsigned>(entry["loops"].asDouble());
    auto animation = makeRef<Animation>(std::move(frames), readDelay(entry["delayPerUnit"], 0), loops);
    animation->setRestoreOriginalFrame(entry["restoreOriginalFrame"].asBool());
    return animation;
}

}  // namespace

AnimationCache::AnimationCache() {
    atShutdown(destroyInstance);
}

AnimationCache& AnimationCache::getInstance() {
    return immortal<AnimationCache>();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

void AnimationCache::addAnimationsWithFile(const std::string& list) {
    const Value content = loadPropertyList(list);
    if (content.isMap() && !content["animations"].isMap()) log("The file %s lists no animations", list.c_str());
    for (const Value& sheet : content["properties"]["spritesheets"].asVector()) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            FileUtils::fullPathFromRelativeFile(sheet.asString(), list));
    }
    // An entry without usable frames gives null, which addAnimation ignores, so an earlier
    // animation of that name stays.
    for (const auto& [name, entry] : content["animations"].asMap())
        addAnimation(readAnimation(entry, list).get(), name);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    const auto found = animations_.find(name);
    // The map keeps its own reference, so removing or replacing the entry may destroy the
    // animation.
    return found != animations_.end() ? found->second.get() : nullptr;
}

}  // namespace vantor2d
