#pragma once

#include <string>
#include <unordered_map>

#include "engine/sprites/Animation.h"

namespace vantor2d {

// Keeps animations by name. They come from animation lists (docs/formats.md) or are added one by one.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    static void destroyInstance() { getInstance().animations_.clear(); }

    void addAnimation(Animation* animation, const std::string& name);
    // A frame that the frame cache lacks is logged and left out, and so is an animation that then has none.
    void addAnimationsWithFile(const std::string& list);
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    // Null when there is none.
    Animation* getAnimation(const std::string& name) const;

    AnimationCache();

private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace vantor2d
