#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "engine/actions/Easing.h"
#include "engine/scene/Action.h"

namespace vantor2d {

// A key frame: the value that a track has at one frame, and the curve that leads on to the next key.
struct Frame : Ref {
    int index = 0;
    std::array<float, 3> value{};
    std::optional<Easing> easing;  // Nothing holds the value until the next key.
};

// A key frame that changes a sprite's or an image view's picture.
struct TextureFrame : Frame {
    void setTextureName(std::string name) { textureName = std::move(name); }

    std::string textureName;
};

// Animates the named nodes of a screen by key frames. It runs on the screen's root, stands at frame 0 until it is told
// to play, and is never done.
class ActionTimeline : public Action {
public:
    enum class Property : uint8_t { Position, Scale, Rotation, Color, Opacity, Visible, Texture };

    struct Track {
        std::string nodeName;  // Empty for the root.
        Property property;
        std::vector<RefPtr<Frame>> keys;  // At least one, in order.
    };

    struct Range {
        int first = 0;
        int last = 0;
    };

    void addTrack(Track track) { tracks_.push_back({std::move(track)}); }
    void addAnimation(const std::string& name, Range range) { animations_[name] = range; }
    void setFrameRate(float framesPerSecond) { frameRate_ = framesPerSecond; }
    // In frames. Nothing plays past it.
    int getDuration() const { return duration_; }
    void setDuration(int frames) { duration_ = frames; }
    float getTimeSpeed() const { return speed_; }
    void setTimeSpeed(float speed) { speed_ = speed; }

    // An unknown name is logged and changes nothing.
    void play(const std::string& name, bool loop);
    void pause() { playing_ = false; }
    // Before the first `play`, it plays the whole timeline once.
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    // Called each time that animation reaches its end. Replaces the one before.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> callback);

    void startWithTarget(Node* target) override;
    void step(float delta) override;
    bool isDone() const override { return false; }

private:
    struct BoundTrack : Track {
        WeakPtr<Node> node;
        WeakPtr<Frame> shownKey;
    };

    void show();
    void show(BoundTrack& track, Node& node) const;

    std::vector<BoundTrack> tracks_;
    std::map<std::string, Range> animations_;
    std::map<std::string, std::function<void()>> endCallbacks_;
    float frameRate_ = 60;
    float speed_ = 1;
    int duration_ = 0;

    std::string animation_;
    Range range_{0, INT32_MAX};
    double frame_ = 0;
    bool playing_ = false;
    bool loops_ = false;
};

}  // namespace vantor2d
