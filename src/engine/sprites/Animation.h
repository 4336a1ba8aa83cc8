#pragma once

#include <string>
#include <vector>

#include "engine/sprites/SpriteFrame.h"

namespace vantor2d {

// One step of an animation: a sprite frame, never null, and for how many delay units it shows. It never changes.
class AnimationFrame : public Ref {
public:
    explicit AnimationFrame(SpriteFrame& frame, float delayUnits = 1) : frame_(&frame), delayUnits_(delayUnits) {}

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_;
};

// The frames that an Animate action plays, and their timing.
class Animation : public Ref {
public:
    using Frames = std::vector<RefPtr<AnimationFrame>>;

    explicit Animation(Frames frames = {}, float delayPerUnit = 0, unsigned loops = 1)
        : frames_(std::move(frames)), delayPerUnit_(delayPerUnit), loops_(loops) {}

    RefPtr<Animation> clone() const;

    // Each adds a step of one delay unit; a null frame or texture, or a file that does not load, adds nothing.
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& name);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const Frames& getFrames() const { return frames_; }
    void setFrames(Frames frames) { frames_ = std::move(frames); }

    float getTotalDelayUnits() const;
    // Of one loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

private:
    Frames frames_;
    float delayPerUnit_;
    unsigned loops_;
    bool restoreOriginalFrame_ = false;
};

}  // namespace vantor2d
